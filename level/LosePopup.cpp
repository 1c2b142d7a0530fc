/*
 * Lets the player choose what follows a lost mini-game. Replay and continue share one path: lock
 * the buttons, pass through the interstitial, remove the MREC, play the hide animation, and only
 * then raise the replay action or finish the level. Home skips that path and switches scenes
 * directly.
 */
#include "level/LosePopup.h"

#include "frame/ActionController.h"
#include "frame/SoundController.h"
#include "level/LevelController.h"
#include "level/PopupHelpers.h"

namespace game {

void LosePopup::Describe(engine::ComponentFields<LosePopup>& f) {
  DescribeChar(f);
  f.Add("btnReplay", &LosePopup::btnReplay)
      .Add("btnContinue", &LosePopup::btnContinue)
      .Add("btnHome", &LosePopup::btnHome)
      .Add("btnSetting", &LosePopup::btnSetting);
}

void LosePopup::OnEnable() {
  CharPopup::OnEnable();
  // Replay, continue and home each lock the buttons, so every new appearance must unlock them.
  SetButtonsInteractable(true);
  InitChar("_Lose");
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->losePopup, 1.0f);
}

void LosePopup::OnShowCompleted() {
  CharPopup::OnShowCompleted();
  popup::ShowMrec();
}

void LosePopup::AddListener() {
  CharPopup::AddListener();
  popup::Bind(btnReplay.Get(), [this] { OnClickReplay(); });
  popup::Bind(btnContinue.Get(), [this] { OnClickContinue(); });
  popup::Bind(btnHome.Get(), [this] { OnClickHome(); });
  popup::Bind(btnSetting.Get(), [this] { OnClickSetting(); });
}

void LosePopup::RemoveListener() {
  CharPopup::RemoveListener();
  popup::Unbind({btnReplay.Get(), btnContinue.Get(), btnHome.Get(), btnSetting.Get()});
}

// Settings is left out on purpose of the lock: it opens another popup over this one and decides
// nothing.
void LosePopup::SetButtonsInteractable(bool value) {
  popup::Interactable({btnReplay.Get(), btnContinue.Get(), btnHome.Get()}, value);
}

void LosePopup::OnClickReplay() {
  SetButtonsInteractable(false);
  popup::TapSound();
  engine::Handle<LosePopup> self(this);
  // The ad may end after this popup is destroyed, so the callback holds a handle and tests it; the
  // MREC is removed either way.
  popup::AfterInterstitial([self] {
    popup::HideMRec();
    if (self) self->Hide(true, [] { ActionController::ReplayMiniGame.Raise(); });
  });
}

void LosePopup::OnClickContinue() {
  SetButtonsInteractable(false);
  popup::TapSound();
  engine::Handle<LosePopup> self(this);
  popup::AfterInterstitial([self] {
    popup::HideMRec();
    if (self)
      self->Hide(true, [] {
        // The level is looked up when the hide has finished, not at the click, so no pointer to it
        // is held across the ad and the animation.
        if (auto* level = LevelController::Instance()) level->DoiMu();
      });
  });
}

void LosePopup::OnClickHome() {
  SetButtonsInteractable(false);
  popup::TapSound();
  popup::GoHome();
}

void LosePopup::OnClickSetting() {
  popup::TapSound();
  popup::ShowSettingPopup();
}

}  // namespace game
