/*
 * Drives the buttons, sound and MREC of the popup that ends a won level. Enabling sets the pose,
 * the buttons and the sound; the MREC follows once the show animation is over. Next and replay
 * lock the buttons, pass through the interstitial step, then change or reload the level and hide
 * the popup, while home marks a tutorial key and leaves directly.
 */
#include "level/WinPopup.h"

#include "frame/KeyController.h"
#include "frame/SoundController.h"
#include "frame/Stores.h"
#include "level/GameplayController.h"
#include "level/PopupHelpers.h"
#include "level/PopupsGameController.h"

namespace game {

void WinPopup::Describe(engine::ComponentFields<WinPopup>& f) {
  DescribeChar(f);
  f.Add("btnNext", &WinPopup::btnNext)
      .Add("btnReplay", &WinPopup::btnReplay)
      .Add("btnHome", &WinPopup::btnHome)
      .Add("btnSetting", &WinPopup::btnSetting)
      .Add("handTutWin", &WinPopup::handTutWin);
}

void WinPopup::OnEnable() {
  CharPopup::OnEnable();
  InitChar("_Win");
  // Next, replay and home switch these buttons off when clicked and do not switch them on again,
  // so each opening has to.
  SetButtonsInteractable(true);
  if (handTutWin) handTutWin->SetActive(false);
  Prefs().SetInt(KeyController::SHOW_TUT_HOME, 1);
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->winPopup, 1.0f);
}

void WinPopup::OnShowCompleted() {
  CharPopup::OnShowCompleted();
  popup::ShowMrec();
}

void WinPopup::AddListener() {
  CharPopup::AddListener();
  popup::Bind(btnNext.Get(), [this] { OnClickNext(); });
  popup::Bind(btnReplay.Get(), [this] { OnClickReplay(); });
  popup::Bind(btnHome.Get(), [this] { OnClickHome(); });
  popup::Bind(btnSetting.Get(), [this] { OnClickSetting(); });
}

void WinPopup::RemoveListener() {
  CharPopup::RemoveListener();
  popup::Unbind({btnNext.Get(), btnReplay.Get(), btnHome.Get(), btnSetting.Get()});
}

// btnSetting is left out: its click neither hides the popup nor loads a level, so it need not be
// locked.
void WinPopup::SetButtonsInteractable(bool value) {
  popup::Interactable({btnNext.Get(), btnReplay.Get(), btnHome.Get()}, value);
}

void WinPopup::OnClickNext() {
  SetButtonsInteractable(false);
  popup::TapSound();
  // The callback may run after the popup is gone, so it tests a handle before hiding; the level
  // advances either way.
  engine::Handle<WinPopup> self(this);
  popup::AfterInterstitial([self] {
    popup::HideMRec();
    PopupsGameController::AdvanceLevel();
    if (self) self->Hide(true);
  });
}

void WinPopup::OnClickReplay() {
  SetButtonsInteractable(false);
  popup::TapSound();
  engine::Handle<WinPopup> self(this);
  popup::AfterInterstitial([self] {
    popup::HideMRec();
    if (auto* gameplay = GameplayController::Instance()) gameplay->LoadLevel();
    if (self) self->Hide(true);
  });
}

void WinPopup::OnClickHome() {
  popup::TapSound();
  popup::Interactable({btnHome.Get(), btnNext.Get(), btnReplay.Get()}, false);
  Prefs().SetInt(KeyController::COMPLETE_TUT_WIN, 1);
  popup::GoHome();
}

void WinPopup::OnClickSetting() {
  popup::TapSound();
  popup::ShowSettingPopup();
}

}  // namespace game
