/*
 * Touching the armed head target runs a chain of four animations on the controller. The sequence
 * goes on after StepComplete: it waits, opens the mini-game and only then hides its group.
 */
#include "characters/dragon/Step4Dragon.h"

#include "characters/ToolStep.h"
#include "engine/physics/collider_2d.h"

namespace game {

void Step4Dragon::OnBeginDrag(engine::PointerEvent& eventData) {
  Drag::OnBeginDrag(eventData);
  tool::SetActive(colliderHead, true);
}

void Step4Dragon::OnTriggerEnter2D(engine::Collider2D& other) {
  if (controller && other.CompareTag("Head")) StartSequence("IE_HandleStep", IE_HandleStep());
}

engine::Task Step4Dragon::IE_HandleStep() {
  tool::Vanish(gameObject());
  tool::SetActive(colliderHead, false);
  controller->PlayAnim("idle_5", false);
  co_await engine::Wait(1.4);
  controller->PlayAnim("idle_5a", false);
  tool::PlaySound(controller->cement_apply);
  co_await engine::Wait(2.3);
  // 1.4 + 2.3 = 3.7 s after contact; the last animation and completion follow at 4.4 s, the
  // mini-game at 5.4 s.
  controller->PlayAnim("idle_5b", false);
  co_await engine::Wait(0.7);
  controller->PlayAnim("idle_5c", true);
  controller->StepComplete();
  // The repair is done: one more second for the dragon to enjoy it, then the mini-game.
  co_await engine::Wait(1.0);
  controller->ShowMinigame();
  tool::HideGroup(gameObject());
}

}  // namespace game
