/*
 * A drag arms the head target; contact with it starts a chain of waits that sets sounds against
 * one long animation, then completes the step on the controller.
 */
#include "characters/dragon/Step3Dragon.h"

#include "characters/ToolStep.h"
#include "engine/physics/collider_2d.h"

namespace game {

void Step3Dragon::OnBeginDrag(engine::PointerEvent& eventData) {
  Drag::OnBeginDrag(eventData);
  tool::SetActive(colliderHead, true);
}

void Step3Dragon::OnTriggerEnter2D(engine::Collider2D& other) {
  // The controller is tested here because IE_HandleStep uses it without a test of its own.
  if (controller && other.CompareTag("Head")) StartSequence("IE_HandleStep", IE_HandleStep());
}

// Sounds at 0.5, 3.5, 5.0 and 5.5 s after the contact; done at 6.7 s.
engine::Task Step3Dragon::IE_HandleStep() {
  tool::Vanish(gameObject());
  tool::SetActive(colliderHead, false);
  controller->PlayAnim("idle_4", false);
  // Each wait counts from the one before, so changing one moves every later sound.
  co_await engine::Wait(0.5);
  tool::PlaySound(controller->cement_apply);
  co_await engine::Wait(3.0);
  tool::PlaySound(controller->hammer_bone);
  co_await engine::Wait(1.5);
  tool::PlaySound(controller->hammer_bone);
  co_await engine::Wait(0.5);
  tool::PlaySound(controller->hammer_bone);
  co_await engine::Wait(1.2);
  controller->PlayAnim("idle_4a", true);
  controller->StepComplete();
  tool::HideGroup(gameObject());
}

}  // namespace game
