/*
 * Couples a drag to a scratch surface: dragging copies its progress into an image's alpha, and
 * only a release decides whether the step is complete.
 */
#include "characters/pinki/Step2Pinki.h"

#include "characters/ToolStep.h"
#include "frame/SoundController.h"

namespace game {

void Step2Pinki::OnBeginDrag(engine::PointerEvent& eventData) {
  Drag::OnBeginDrag(eventData);
  if (scratch) scratch->gameObject().SetActive(true);
}

void Step2Pinki::OnDrag(engine::PointerEvent& eventData) {
  Drag::OnDrag(eventData);
  if (khan && scratch) khan->color.a = scratch->Progress();
}

void Step2Pinki::OnPointerUp(engine::PointerEvent& eventData) {
  Drag::OnPointerUp(eventData);
  if (scratch) scratch->scratchSound = true;
  if (auto* sound = SoundController::Instance()) sound->Stop();
  // 0.85 returns here and leaves the step open; exactly kDoneAt goes through.
  if (!scratch || scratch->Progress() < kDoneAt) return;
  tool::SetActive(blood, false);
  if (lvControler) lvControler->StepComplete();
  tool::HideGroup(gameObject());
}

}  // namespace game
