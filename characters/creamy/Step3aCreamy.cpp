/*
 * Runs the scissors: a drag switches the mouth target on, and the contact plays the cut and then
 * reveals the next tool.
 */
#include "characters/creamy/Step3aCreamy.h"

#include "characters/ToolStep.h"
#include "engine/physics/collider_2d.h"

namespace game {

void Step3aCreamy::OnBeginDrag(engine::PointerEvent& eventData) {
  Drag::OnBeginDrag(eventData);
  tool::SetActive(colliderMouth, true);
}

void Step3aCreamy::OnTriggerEnter2D(engine::Collider2D& other) {
  if (controller && other.CompareTag("Mouth")) StartSequence("IE_HandleStep", IE_HandleStep());
}

engine::Task Step3aCreamy::IE_HandleStep() {
  tool::Vanish(gameObject());
  tool::SetActive(colliderMouth, false);
  controller->PlayAnim("idle_4", false);
  co_await engine::Wait(1.0);
  tool::PlaySound(controller->cut_thread);
  co_await engine::Wait(1.7);
  controller->PlayAnim("idle_4a", true);
  // Reached 2.7 s after the contact. The step group is left active and StepComplete is not called.
  tool::SetActive(nhip, true);
}

}  // namespace game
