/*
 * Drives the boot scene from Start: it writes the first-launch settings, then IE_BootTimer counts
 * timeRemain down and fills the bar. When the time runs out, IE_HandOver requests the ad and
 * switches scene.
 */
#include "frame/LoadingController.h"

#include "ads/AdsManager.h"
#include "engine/device/network.h"
#include "frame/ChangeSceneController.h"
#include "frame/KeyController.h"
#include "frame/Stores.h"

namespace game {

void LoadingController::Describe(engine::ComponentFields<LoadingController>& f) {
  f.Add("slider", &LoadingController::slider)
      .Add("timeRemain", &LoadingController::timeRemain)
      .Add("timeLoadMax", &LoadingController::timeLoadMax);
}

void LoadingController::Start() {
  auto& prefs = Prefs();
  // A missing key reads as 0, so this block runs on the first launch only and later choices for
  // sound, music and vibration are kept.
  if (prefs.GetInt(KeyController::PLAYED_GAME) == 0) {
    prefs.SetInt(KeyController::PLAYED_GAME, 1);
    prefs.SetInt(KeyController::SOUND, 1);
    prefs.SetInt(KeyController::MUSIC, 1);
    prefs.SetInt(KeyController::VIBRATE, 1);
  }
  SetFill(1.0f - timeRemain / timeLoadMax);
  world().time().SetTargetFrameRate(60);
  StartSequence("IE_BootTimer", IE_BootTimer());
}

void LoadingController::SetFill(float fill) {
  if (slider) slider->fillAmount = fill;
}

engine::Task LoadingController::IE_BootTimer() {
  auto* network = world().FindService<engine::Network>();
  while (!isLoadDone) {
    // Without a network service the device counts as online. While offline, the continue skips the
    // countdown, so the bar stands still.
    if (network && network->reachability() == engine::NetworkReachability::NotReachable) {
      isDisconnect = true;
      co_await engine::NextFrame();
      continue;
    }
    if (isDisconnect) {
      isDisconnect = false;
      // Both values grow, so the bar steps back after a reconnect: 3 of 6 seconds left is a fill
      // of 0.5, and 5 of 8 gives 0.375.
      timeRemain += 2.0f;
      timeLoadMax += 2.0f;
    }
    timeRemain -= static_cast<float>(world().time().deltaTime());
    if (timeRemain > 0) {
      SetFill(1.0f - timeRemain / timeLoadMax);
    } else {
      timeRemain = 0;
      // Ends the loop, so the hand-over is started once.
      isLoadDone = true;
      SetFill(1.0f);
      StartSequence("IE_HandOver", IE_HandOver());
    }
    co_await engine::EndOfFrame();
  }
}

engine::Task LoadingController::IE_HandOver() {
  if (auto* ads = AdsManager::Instance()) ads->ShowAOA(false);
  co_await engine::Wait(0.1);
  if (auto* scenes = ChangeSceneController::Instance()) scenes->LoadScene("Home", false);
}

}  // namespace game
