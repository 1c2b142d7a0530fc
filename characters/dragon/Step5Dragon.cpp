/*
 * A drag arms the target, and touching it runs one cut animation with its sound, completes the
 * step and then opens the mini-game.
 */
#include "characters/dragon/Step5Dragon.h"

#include "characters/ToolStep.h"
#include "engine/physics/collider_2d.h"

namespace game {

void Step5Dragon::OnBeginDrag(engine::PointerEvent& eventData) {
  Drag::OnBeginDrag(eventData);
  tool::SetActive(colliderEar, true);
}

void Step5Dragon::OnTriggerEnter2D(engine::Collider2D& other) {
  if (controller && other.CompareTag("Eye")) StartSequence("IE_HandleStep", IE_HandleStep());
}

engine::Task Step5Dragon::IE_HandleStep() {
  tool::Vanish(gameObject());
  tool::SetActive(colliderEar, false);
  controller->PlayAnim("idle_6", false);
  tool::PlaySound(controller->cut_2);
  co_await engine::Wait(2.3);
  controller->PlayAnim("idle_6a", true);
  controller->StepComplete();
  // Completion comes 2.3 s after contact, so the mini-game opens at 3.3 s.
  co_await engine::Wait(1.0);
  controller->ShowMinigame();
  tool::HideGroup(gameObject());
}

}  // namespace game
