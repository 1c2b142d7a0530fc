/*
 * A drag arms the mouth target, and touching it plays a fixed sequence on the controller, which is
 * told of completion at the end.
 */
#include "characters/dragon/Step2Dragon.h"

#include "characters/ToolStep.h"
#include "engine/physics/collider_2d.h"

namespace game {

void Step2Dragon::OnBeginDrag(engine::PointerEvent& eventData) {
  Drag::OnBeginDrag(eventData);
  tool::SetActive(colliderMouth, true);
}

void Step2Dragon::OnTriggerEnter2D(engine::Collider2D& other) {
  if (controller && other.CompareTag("Mouth")) StartSequence("IE_HandleStep", IE_HandleStep());
}

engine::Task Step2Dragon::IE_HandleStep() {
  tool::Vanish(gameObject());
  tool::SetActive(colliderMouth, false);
  controller->PlayAnim("idle_3", false);
  co_await engine::Wait(1.5);
  tool::PlaySound(controller->break_2);
  co_await engine::Wait(4.0);
  // The same clip again, 1.5 + 4.0 = 5.5 s after contact; the step completes at 6.7 s.
  tool::PlaySound(controller->break_2);
  co_await engine::Wait(1.2);
  controller->PlayAnim("idle_3a", true);
  controller->StepComplete();
  tool::HideGroup(gameObject());
}

}  // namespace game
