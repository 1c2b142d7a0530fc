/*
 * Runs both eye tools through one sequence that splits on isEnd after a shared opening. Both hide
 * the tool, switch the target off and play animStart; each branch then has its own timing and ends
 * on animEnd. Only the isEnd branch completes the step and hides the group.
 */
#include "characters/creamy/Step5Creamy.h"

#include "characters/ToolStep.h"
#include "engine/physics/collider_2d.h"

namespace game {

void Step5Creamy::OnBeginDrag(engine::PointerEvent& eventData) {
  Drag::OnBeginDrag(eventData);
  tool::SetActive(colliderEye, true);
}

void Step5Creamy::OnTriggerEnter2D(engine::Collider2D& other) {
  if (controller && other.CompareTag("Eye")) StartSequence("IE_HandleStep", IE_HandleStep());
}

engine::Task Step5Creamy::IE_HandleStep() {
  tool::Vanish(gameObject());
  tool::SetActive(colliderEye, false);
  controller->TurnOffMixAnim();
  controller->PlayAnim(animStart, false);
  if (!isEnd) {
    // The drops: the eye step stays open and the group stays up for the syringe.
    co_await engine::Wait(1.8);
    tool::PlaySound(controller->put_eye);
    tool::SetActive(controller->fx_impact, true);
    co_await engine::Wait(0.5);
    controller->PlayAnim(animEnd, true);
    // Brings out the next tool 2.3 s after the contact (1.8 + 0.5), once the closing animation has
    // started.
    tool::SetActive(kimTiem, true);
    co_return;
  }
  co_await engine::Wait(1.2);
  tool::PlaySound(controller->cenmet_apply);
  co_await engine::Wait(3.0);
  controller->PlayAnim(animEnd, true);
  // Completion comes at 4.2 s (1.2 + 3.0) and the mini-game at 5.2 s. The group is hidden after
  // both, because hiding it ends this sequence.
  controller->StepComplete();
  co_await engine::Wait(1.0);
  controller->ShowMinigame();
  tool::HideGroup(gameObject());
}

}  // namespace game
