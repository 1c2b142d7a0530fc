/*
 * Runs one drag-and-touch step: a drag switches the mouth target on, touching it starts a timed
 * sequence, and that sequence drives the shared controller until it reports the step complete.
 */
#include "characters/dragon/Step1Dragon.h"

#include "characters/ToolStep.h"
#include "engine/physics/collider_2d.h"

namespace game {

void Step1Dragon::OnBeginDrag(engine::PointerEvent& eventData) {
  Drag::OnBeginDrag(eventData);
  tool::SetActive(colliderMouth, true);
}

void Step1Dragon::OnTriggerEnter2D(engine::Collider2D& other) {
  if (controller && other.CompareTag("Mouth")) StartSequence("IE_HandleStep", IE_HandleStep());
}

engine::Task Step1Dragon::IE_HandleStep() {
  tool::Vanish(gameObject());
  tool::SetActive(colliderMouth, false);
  controller->TurnOffMixAnim();
  controller->PlayAnim("idle_2", false);
  tool::PlaySound(controller->squeeze);
  co_await engine::Wait(1.0);
  // Reached 1.0 s after contact; completion follows at 1.5 s.
  tool::SetActive(controller->fx_smoke_lemon, true);
  co_await engine::Wait(0.5);
  controller->PlayAnim("idle_2a", true);
  controller->StepComplete();
  tool::HideGroup(gameObject());
}

}  // namespace game
