/*
 * Runs the pliers from drag to completion. Starting a drag switches the target on, touching it
 * starts one timed sequence, and that sequence drives the controller's animation, sounds and
 * splashes before it completes the step.
 */
#include "characters/creamy/Step1Creamy.h"

#include "characters/ToolStep.h"
#include "engine/physics/collider_2d.h"

namespace game {

void Step1Creamy::OnBeginDrag(engine::PointerEvent& eventData) {
  Drag::OnBeginDrag(eventData);
  tool::SetActive(colliderDao, true);
}

void Step1Creamy::OnTriggerEnter2D(engine::Collider2D& other) {
  // The controller is checked here because the sequence uses it without checking again.
  if (controller && other.CompareTag("Hat")) StartSequence("IE_HandleStep", IE_HandleStep());
}

// Two pulls, each a tug, a clang and a splash; done 8 s after the contact.
engine::Task Step1Creamy::IE_HandleStep() {
  tool::Vanish(gameObject());
  tool::SetActive(colliderDao, false);
  // Mixing goes off before PlayAnim so that the new animation starts without a blend.
  controller->TurnOffMixAnim();
  controller->PlayAnim("idle_2", false);
  co_await engine::Wait(0.8);
  tool::PlaySound(controller->put_out);
  co_await engine::Wait(0.5);
  tool::PlaySound(controller->iron_impact);
  co_await engine::Wait(0.7);
  tool::PlaySound(controller->misc_rope_progress);
  co_await engine::Wait(1.2);
  tool::PlaySound(controller->put_out);
  // First splash, 3.2 s after the contact: 0.8 + 0.5 + 0.7 + 1.2.
  tool::SetActive(controller->fx_blood_1, true);
  co_await engine::Wait(0.3);
  tool::PlaySound(controller->iron_impact);
  co_await engine::Wait(1.3);
  tool::PlaySound(controller->put_out);
  // Second splash at 4.8 s, which is 0.3 + 1.3 after the first.
  tool::SetActive(controller->fx_blood_2, true);
  co_await engine::Wait(0.5);
  tool::PlaySound(controller->iron_impact);
  co_await engine::Wait(2.7);
  controller->PlayAnim("idle_2a", true);
  controller->StepComplete();
  tool::HideGroup(gameObject());
}

}  // namespace game
