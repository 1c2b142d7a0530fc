/*
 * Sets up the home screen and lets one choice leave it. Start binds the buttons, starts the music
 * and schedules the banner, while Update keeps the background collider in step with the persistent
 * overlays. isSelectLevel is shared with the level buttons: a chosen level or the music mix sets
 * it and raises IsSelectedLevel, after which further choices are refused. The scene switch itself
 * runs as the continuation of an interstitial, or directly when there is no ads manager.
 */
#include "level/HomeController.h"

#include "ads/AdsManager.h"
#include "ads/MrecBannerController.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "frame/ActionController.h"
#include "frame/ChangeSceneController.h"
#include "frame/KeyController.h"
#include "frame/MusicController.h"
#include "frame/PrefController.h"
#include "frame/ShareUIController.h"
#include "frame/SoundController.h"
#include "frame/TransitionScene.h"

namespace game {

void HomeController::Describe(engine::ComponentFields<HomeController>& f) {
  f.Add("bg", &HomeController::bg)
      .Add("scrollRect", &HomeController::scrollRect)
      .Add("isSelectLevel", &HomeController::isSelectLevel)
      .Add("btnSetting", &HomeController::btnSetting)
      .Add("btnMusicMix", &HomeController::btnMusicMix);
}

bool HomeController::IsTutorial() { return !PrefController::GetBool(KeyController::SHOW_TUT_HOME); }

void HomeController::Start() {
  isSelectLevel = false;
  StartSequence("IE_ShowBanner", IE_ShowBanner());
  // Ignored while another track is still assigned: a quit from a level keeps the level's music.
  if (auto* music = MusicController::Instance()) music->Play(music->musicHome, 0.5f);
  // From here on the ad-break popup watches for inactivity in every scene.
  if (auto* ui = ShareUIController::Instance(); ui && ui->fakePopup) ui->fakePopup->SetActive(true);
  // Decided once per start: if the tutorial is over by the next start, the list keeps the
  // scrolling it was set up with.
  if (IsTutorial() && scrollRect) scrollRect->vertical = false;

  if (btnSetting) btnSetting->onClick.AddListener([this] { OnClickSetting(); });
  if (btnMusicMix) {
    btnMusicMix->onClick.AddListener([this] { OnClickMusicMix(); });
    // Drawn greyed until the mix exists; in tutorial mode it only ignores taps, like settings.
    btnMusicMix->interactable = world().HasScene("MusicMix");
  }
}

void HomeController::OnDestroy() {
  Singleton::OnDestroy();
  // The click handlers hold a raw this and must not outlive the controller.
  for (auto* b : {btnSetting.Get(), btnMusicMix.Get()})
    if (b) b->onClick.RemoveAllListeners();
}

engine::Task HomeController::IE_ShowBanner() {
  co_await engine::Wait(1.5);
  // Looked up after the wait, so the result is current when the banner is shown.
  if (auto* banners = MrecBannerController::I()) banners->ShowBanner(true);
}

bool HomeController::OverlayUp() {
  auto* ui = ShareUIController::Instance();
  // Without the shared UI there is no overlay to respect, and the background stays touchable.
  if (!ui) return false;
  if (ui->settingPopup && ui->settingPopup->Showing()) return true;
  if (ui->panelNoInternet && ui->panelNoInternet->activeSelf()) return true;
  if (ui->loadingFake && ui->loadingFake->Showing()) return true;
  if (ui->transitionScene) {
    // The transition is judged by its first child, not by its own object, which may be active
    // while nothing is covered.
    const engine::GameObject* first = ui->transitionScene->gameObject().child(0);
    if (first && first->activeSelf()) return true;
  }
  return false;
}

void HomeController::Update() {
  if (!bg) return;
  const bool enabled = !OverlayUp();
  // The overlays are polled on each update, but the collider is touched only when the answer
  // changes.
  if (bg->enabled() != enabled) bg->SetEnabled(enabled);
}

void HomeController::OnClickSetting() {
  if (IsTutorial()) return;
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->btnNormal, 1.0f);
  if (auto* ui = ShareUIController::Instance(); ui && ui->settingPopup) ui->settingPopup->Show(true);
}

void HomeController::OnClickMusicMix() {
  // The scene is tested again although Start greys the button, because this public handler can
  // also be called directly.
  if (IsTutorial() || isSelectLevel || !world().HasScene("MusicMix")) return;
  // Leaving the screen: no level may be chosen behind the switch.
  isSelectLevel = true;
  // The level buttons disable themselves on this event. The flag is already set by then, so a tap
  // that still gets through is refused in ItemLevelUI::OnClickLevel.
  ActionController::IsSelectedLevel.Raise();
  if (btnMusicMix) btnMusicMix->interactable = false;
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->btnNormal, 1.0f);
  auto go = [] {
    // The mix plays its own parts over silence.
    if (auto* music = MusicController::Instance()) music->Stop();
    if (auto* scenes = ChangeSceneController::Instance()) scenes->LoadScene("MusicMix", true);
  };
  // The music plays on until the continuation runs, since it is stopped there and not here.
  if (auto* ads = AdsManager::Instance()) {
    ads->ShowInterstitial(go, "", false);
  } else {
    go();
  }
}

}  // namespace game
