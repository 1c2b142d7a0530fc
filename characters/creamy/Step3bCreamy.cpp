/*
 * Runs the tweezers: a drag switches the mouth target on, and the contact plays the pull,
 * completes the step and hides the group.
 */
#include "characters/creamy/Step3bCreamy.h"

#include "characters/ToolStep.h"
#include "engine/physics/collider_2d.h"

namespace game {

void Step3bCreamy::OnBeginDrag(engine::PointerEvent& eventData) {
  Drag::OnBeginDrag(eventData);
  tool::SetActive(colliderMouth, true);
}

void Step3bCreamy::OnTriggerEnter2D(engine::Collider2D& other) {
  if (controller && other.CompareTag("Mouth")) StartSequence("IE_HandleStep", IE_HandleStep());
}

engine::Task Step3bCreamy::IE_HandleStep() {
  tool::Vanish(gameObject());
  tool::SetActive(colliderMouth, false);
  // The pull starts from the cut pose at once, then later moves blend again.
  controller->TurnOffMixAnim();
  controller->PlayAnim("idle_5", false);
  // Mixing is back on before the sequence first waits, so only the switch to "idle_5" is unblended
  // and the later move to "idle_6b" can blend.
  controller->TurnOnMixAnim();
  co_await engine::Wait(0);
  tool::PlaySound(controller->unthread);
  co_await engine::Wait(1.7);
  controller->PlayAnim("idle_6b", true);
  controller->StepComplete();
  tool::HideGroup(gameObject());
}

}  // namespace game
