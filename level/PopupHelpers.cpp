/*
 * Wraps the button, sound, ad and scene calls that the level popups share. Every wrapper tests its
 * button or controller for null first, so callers can pass empty handles and run without ads or
 * sound.
 */
#include "level/PopupHelpers.h"

#include "ads/AdsManager.h"
#include "frame/ChangeSceneController.h"
#include "frame/MusicController.h"
#include "frame/ShareUIController.h"
#include "frame/SoundController.h"

namespace game::popup {

void TapSound() {
  if (auto* sound = SoundController::Instance()) sound->TapButtonNormal();
}

void Interactable(std::initializer_list<engine::Button*> buttons, bool value) {
  for (auto* b : buttons)
    if (b) b->interactable = value;
}

// Removes every listener of each button, including ones added outside Bind.
void Unbind(std::initializer_list<engine::Button*> buttons) {
  for (auto* b : buttons)
    if (b) b->onClick.RemoveAllListeners();
}

// Adds to the listeners already there, so binding twice without Unbind between would run the
// handler twice per click.
void Bind(engine::Button* button, std::function<void()> handler) {
  if (button) button->onClick.AddListener(std::move(handler));
}

void AfterInterstitial(std::function<void()> then) {
  if (auto* ads = AdsManager::Instance()) {
    ads->ShowInterstitial(std::move(then), "", false);
  } else if (then) {
    // Without an ads manager the flow continues at once, inside the caller's own call; an empty
    // function is skipped because calling it would throw.
    then();
  }
}

void ShowMrec() {
  if (auto* ads = AdsManager::Instance()) ads->ShowMrec();
}

void HideMRec() {
  if (auto* ads = AdsManager::Instance()) ads->HideMRec();
}

void ShowSettingPopup() {
  if (auto* ui = ShareUIController::Instance(); ui && ui->settingPopup) ui->settingPopup->Show(true);
}

void GoHome() {
  if (auto* music = MusicController::Instance()) music->Stop();
  HideMRec();
  if (auto* scenes = ChangeSceneController::Instance()) scenes->LoadScene("Home", true);
}

}  // namespace game::popup
