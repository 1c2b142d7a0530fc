/*
 * Runs the brush in three phases joined by canDraw. Contact with the pot starts IE_BeginDraw,
 * which fills the surface and then allows painting. From then on each release stops the sound and
 * tests the progress, and a low enough value starts IE_Complete.
 */
#include "characters/creamy/Step4Creamy.h"

#include "characters/ToolStep.h"
#include "engine/physics/collider_2d.h"
#include "frame/SoundController.h"

namespace game {

void Step4Creamy::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!controller || !other.CompareTag("LoBong")) return;
  tool::SetActive(bayCoVua, true);
  // With its own collider off, the brush cannot touch the pot again and restart the setup while it
  // paints.
  if (auto* own = gameObject().GetComponent<engine::Collider2D>()) own->SetEnabled(false);
  StartSequence("IE_BeginDraw", IE_BeginDraw());
}

engine::Task Step4Creamy::IE_BeginDraw() {
  controller->PlayAnim("idle_6", false);
  if (mouthScratch) mouthScratch->gameObject().SetActive(true);
  co_await engine::Wait(0.1);
  if (mouthScratch) {
    // Its scratch-sound flag is still set from its creation: this update starts the loop, which
    // runs until the first release.
    mouthScratch->FillInstantly();
    mouthScratch->UpdateProgress();
  }
  if (mouthImg) mouthImg->color = {1.0f, 1.0f, 1.0f, 1.0f};
  // Set last, after the filled mask has been counted, so a release compares the progress of the
  // full surface.
  canDraw = true;
}

void Step4Creamy::OnPointerUp(engine::PointerEvent& eventData) {
  Drag::OnPointerUp(eventData);
  if (!canDraw) return;
  // Sets the flag again so that a recompute in the next stroke can restart the loop that is
  // stopped below.
  if (mouthScratch) mouthScratch->scratchSound = true;
  if (auto* sound = SoundController::Instance()) sound->Stop();
  // Progress is the erased part, so painting lowers it: 0.15 completes the step, exactly 0.2 does
  // not.
  if (mouthScratch && mouthScratch->Progress() < kDoneBelow) StartSequence("IE_Complete", IE_Complete());
}

engine::Task Step4Creamy::IE_Complete() {
  tool::Vanish(gameObject());
  if (mouthScratch) mouthScratch->gameObject().SetActive(false);
  if (mouthImg) mouthImg->gameObject().SetActive(false);
  controller->PlayAnim("idle_6b", true);
  controller->StepComplete();
  co_await engine::Wait(1.0);
  controller->ShowMinigame();
  tool::HideGroup(gameObject());
}

}  // namespace game
