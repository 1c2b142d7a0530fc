/*
 * Covers and uncovers the screen by animating the skeleton and switching its object on or off. The
 * hiding_ reference ties the two calls together, so at most one delayed deactivation is pending.
 */
#include "frame/TransitionScene.h"

#include "ads/MrecBannerController.h"
#include "engine/core/object.h"

namespace game {

void TransitionScene::Describe(engine::ComponentFields<TransitionScene>& f) {
  f.Add("skeleton", &TransitionScene::skeleton);
}

bool TransitionScene::OnScreen() const { return skeleton && skeleton->gameObject().activeSelf(); }

void TransitionScene::ShowTransition() {
  if (auto* banners = MrecBannerController::I()) banners->HideAllBanner();
  if (!skeleton) return;
  StopSequence(hiding_);  // or its last step would take the new cover away
  skeleton->gameObject().SetActive(true);
  skeleton->SetAnimation(0, "close", false);
}

void TransitionScene::HideTransition() {
  if (!skeleton) return;
  // A repeated hide starts its full second again instead of being cut short by the earlier one.
  StopSequence(hiding_);
  hiding_ = StartSequence("IE_Hide", IE_Hide());
}

engine::Task TransitionScene::IE_Hide() {
  skeleton->SetAnimation(0, "open", false);
  co_await engine::Wait(1.0);
  // Checked again because the skeleton may have been destroyed during the wait.
  if (skeleton) skeleton->gameObject().SetActive(false);
}

}  // namespace game
