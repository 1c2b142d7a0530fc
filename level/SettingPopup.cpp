/*
 * Shows and changes the saved sound, music and vibration settings, and adapts itself to the scene
 * it opens in. Activation redraws the toggles from the preferences, picks the layout and, in a
 * level, stops game time; each way of closing must start time again. The close path depends on the
 * scene: a level only resumes, while elsewhere the banner comes back too. The MREC appears once
 * the show animation is over and is removed as a close begins.
 */
#include "level/SettingPopup.h"

#include "ads/AdsManager.h"
#include "ads/MrecBannerController.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "frame/ActionController.h"
#include "frame/ChangeSceneController.h"
#include "frame/KeyController.h"
#include "frame/MusicController.h"
#include "frame/PrefController.h"
#include "frame/ShareUIController.h"
#include "frame/SoundController.h"
#include "frame/UtilsMain.h"
#include "level/LosePopup.h"
#include "level/PopupsGameController.h"
#include "level/WinPopup.h"

namespace game {
namespace {

void TapSound() {
  if (auto* sound = SoundController::Instance()) sound->TapButtonNormal();
}

void ShowMrec() {
  if (auto* ads = AdsManager::Instance()) ads->ShowMrec();
}

void HideMRec() {
  if (auto* ads = AdsManager::Instance()) ads->HideMRec();
}

// Exactly one of the two pictures is active afterwards, if both children exist. It draws only;
// saving the preference is the click handler's work.
void DrawToggle(engine::Button* button, bool value) {
  if (!button) return;
  engine::GameObject& o = button->gameObject();
  if (auto* on = o.child(0)) on->SetActive(value);
  if (auto* off = o.child(1)) off->SetActive(!value);
}

void Bind(engine::Button* button, std::function<void()> handler) {
  if (button) button->onClick.AddListener(std::move(handler));
}

// The win and lose popups keep their own MREC under the settings.
bool LevelPopupUp() {
  auto* popups = PopupsGameController::Instance();
  if (!popups) return false;
  // Either handle may be empty, and an empty one counts as not showing.
  return (popups->winPopup && popups->winPopup->Showing()) || (popups->losePopup && popups->losePopup->Showing());
}

}  // namespace

void SettingPopup::Describe(engine::ComponentFields<SettingPopup>& f) {
  f.Add("anim", &SettingPopup::anim)
      .Add("btnSound", &SettingPopup::btnSound)
      .Add("btnMusic", &SettingPopup::btnMusic)
      .Add("btnVibrations", &SettingPopup::btnVibrations)
      .Add("btnResume", &SettingPopup::btnResume)
      .Add("btnQuit", &SettingPopup::btnQuit)
      .Add("btnBg", &SettingPopup::btnBg)
      .Add("btnClose", &SettingPopup::btnClose)
      .Add("card", &SettingPopup::card)
      .Add("cardHeight", &SettingPopup::cardHeight)
      .Add("cardHeightCompact", &SettingPopup::cardHeightCompact);
}

void SettingPopup::ShowHideBtnOnOffSound(bool value) { DrawToggle(btnSound.Get(), value); }
void SettingPopup::ShowHideBtnOnOffMusic(bool value) { DrawToggle(btnMusic.Get(), value); }
void SettingPopup::ShowHideBtnOnOffVibration(bool value) { DrawToggle(btnVibrations.Get(), value); }

// Any scene name other than "Home" and "MusicMix" counts as a level, so a new scene outside the
// levels needs its own case here or the popup will pause it and show resume and quit.
SettingPopup::Where SettingPopup::ActiveScene() const {
  const std::string& name = world().activeSceneName();
  if (name == "Home") return Where::Home;
  if (name == "MusicMix") return Where::MusicMix;
  return Where::Level;
}

void SettingPopup::OnEnable() {
  ShowHidable::OnEnable();
  // The panel is reused across scenes, so its pictures are redrawn from the saved values each time
  // it becomes active.
  ShowHideBtnOnOffSound(PrefController::GetBool(KeyController::SOUND));
  ShowHideBtnOnOffMusic(PrefController::GetBool(KeyController::MUSIC));
  ShowHideBtnOnOffVibration(PrefController::GetBool(KeyController::VIBRATE));

  const Where where = ActiveScene();
  _isInHome = where == Where::Home;
  const bool inLevel = where == Where::Level;
  if (btnQuit) btnQuit->gameObject().SetActive(inLevel);
  if (btnResume) btnResume->gameObject().SetActive(inLevel);
  // Only the height changes, 900 in a level and 720 elsewhere by default; the width is kept.
  if (card) card->SetSizeDelta({card->sizeDelta().x, inLevel ? cardHeight : cardHeightCompact});
  // The level waits while the player is in the settings.
  if (inLevel) world().time().SetTimeScale(0.0f);

  ActionController::SettingShow.Raise();
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->normalPopup, 1.0f);
  if (auto* banners = MrecBannerController::I()) banners->HideMrecCollap();
}

void SettingPopup::OnShowCompleted() {
  ShowHidable::OnShowCompleted();
  ShowMrec();
}

void SettingPopup::OnHideCompleted() {
  ShowHidable::OnHideCompleted();
  ActionController::SettingHide.Raise();
}

void SettingPopup::AddListener() {
  ShowHidable::AddListener();
  Bind(btnMusic.Get(), [this] { OnClickMusic(); });
  Bind(btnSound.Get(), [this] { OnClickSound(); });
  Bind(btnVibrations.Get(), [this] { OnClickVibration(); });
  Bind(btnResume.Get(), [this] { OnClickClose(); });
  Bind(btnBg.Get(), [this] { OnClickClose(); });
  Bind(btnClose.Get(), [this] { OnClickClose(); });
  Bind(btnQuit.Get(), [this] { OnClickQuit(); });
}

// Must cover every button bound in AddListener, or a later AddListener would bind a second
// handler; a toggle run twice per click would end where it began.
void SettingPopup::RemoveListener() {
  ShowHidable::RemoveListener();
  for (auto* b : {btnSound.Get(), btnMusic.Get(), btnVibrations.Get(), btnResume.Get(), btnQuit.Get(), btnBg.Get(),
                  btnClose.Get()})
    if (b) b->onClick.RemoveAllListeners();
}

void SettingPopup::OnClickSound() {
  // Heard only while sound is still on.
  TapSound();
  const bool value = !PrefController::GetBool(KeyController::SOUND);
  PrefController::SetBool(KeyController::SOUND, value);
  ShowHideBtnOnOffSound(value);
}

void SettingPopup::OnClickMusic() {
  TapSound();
  // The old value decides both the new setting and what happens to the playing track, so it is
  // read before the write.
  const bool wasOn = PrefController::GetBool(KeyController::MUSIC);
  PrefController::SetBool(KeyController::MUSIC, !wasOn);
  ShowHideBtnOnOffMusic(!wasOn);
  auto* music = MusicController::Instance();
  if (!music) return;
  if (wasOn) {
    music->Stop();
    return;
  }
  // Turning music on has to choose a track again, since turning it off stopped the old one. In a
  // level the choice follows isPlayingMinigame; in "MusicMix" only the preference changes and
  // nothing is started.
  switch (ActiveScene()) {
    case Where::Home: music->Play(music->musicHome, 0.2f); break;
    case Where::Level: music->Play(UtilsMain::isPlayingMinigame ? music->musicMiniGame : music->musicGame, 0.2f); break;
    case Where::MusicMix: break;
  }
}

void SettingPopup::OnClickVibration() {
  TapSound();
  const bool value = !PrefController::GetBool(KeyController::VIBRATE);
  PrefController::SetBool(KeyController::VIBRATE, value);
  ShowHideBtnOnOffVibration(value);
}

void SettingPopup::ResumeOutsideLevel() {
  world().time().SetTimeScale(1.0f);
  auto* ui = ShareUIController::Instance();
  // Without the UI controller or its loading popup this is false, so the banner is shown.
  const bool fakeLoading = ui && ui->loadingFake && ui->loadingFake->Showing();
  if (!fakeLoading)
    if (auto* banners = MrecBannerController::I()) banners->ShowBanner(true);
}

void SettingPopup::OnClickClose() {
  if (Hiding()) return;  // a second tap while it closes
  TapSound();
  // The hide finishes later, so the callbacks check through this handle that the popup still
  // exists before using it.
  engine::Handle<SettingPopup> self(this);
  if (ActiveScene() == Where::Level) {
    // With the win or lose popup underneath, the MREC belongs to that popup and stays; over plain
    // play it is removed.
    if (!LevelPopupUp()) HideMRec();
    // Time restarts in the callback, so the level does not move while the panel is still closing
    // over it.
    Hide(true, [self] {
      if (self) self->world().time().SetTimeScale(1.0f);
    });
  } else {
    HideMRec();
    Hide(true, [self] {
      if (self) self->ResumeOutsideLevel();
    });
  }
}

void SettingPopup::OnClickQuit() {
  if (Hiding()) return;
  TapSound();
  HideMRec();
  // Uses the scene noted at activation, whereas OnClickClose asks for the active scene again.
  if (_isInHome) {
    engine::Handle<SettingPopup> self(this);
    Hide(true, [self] {
      if (self) self->ResumeOutsideLevel();
    });
    return;
  }
  // Home keeps the level's music: nothing is stopped and no failure is counted.
  Hide(true);
  // The scene switch starts right away instead of waiting for the hide, so the time scale is
  // restored here; left at 0 it would carry over into "Home".
  world().time().SetTimeScale(1.0f);
  if (auto* scenes = ChangeSceneController::Instance()) scenes->LoadScene("Home", true);
}

}  // namespace game
