/*
 * Sews by contact: a touch of the body runs IE_Stitch with the current count, which hides the
 * needle, plays the stitch, moves the needle to its next side and lets it be dragged again. The
 * fifth stitch completes the step instead.
 */
#include "characters/pinki/Step5Pinki.h"

#include "characters/ToolStep.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween_system.h"

namespace game {

void Step5Pinki::OnDrag(engine::PointerEvent& eventData) {
  if (canDrag) Drag::OnDrag(eventData);
}

void Step5Pinki::OnPointerUp(engine::PointerEvent&) {}

void Step5Pinki::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!lvController || !other.CompareTag("Body")) return;
  StartSequence("IE_Stitch", IE_Stitch(soMuiKhau));
}

engine::Task Step5Pinki::IE_Stitch(int stitch) {
  canDrag = false;
  tool::Vanish(gameObject());
  tool::PlaySound(lvController->sewing);
  // The stitch number counts from 0, so 0 plays "needle1" and 4, the last, plays "needle5".
  lvController->PlayAnim("needle" + std::to_string(stitch + 1), false);
  if (stitch == 4) {
    co_await engine::Wait(1.5);
    lvController->PlayAnim("idle10", true);
    ++soMuiKhau;
    lvController->StepComplete();
    tool::HideGroup(gameObject());
    co_return;
  }
  // Even stitches send the needle to the left, mirrored; odd ones to the right.
  const bool left = stitch % 2 == 0;
  if (const auto& at = left ? posLeft : posRight) gameObject().SetPosition(at->position());
  co_await engine::Wait(1.0);
  // Stitches 0 to 3 rest on "idle13" to "idle16".
  lvController->PlayAnim("idle" + std::to_string(13 + stitch), true);
  // The callback runs when the tween ends, when this component may be gone, so it checks a handle.
  engine::Handle<Step5Pinki> self(this);
  engine::TweenSystem::Of(world())
      .ScaleTo(gameObject(), engine::Vec2{left ? -1.0f : 1.0f, 1.0f}, kGrowSeconds)
      .SetEase(engine::Ease::OutBounce)
      .OnComplete([self] {
        if (self) self->canDrag = true;
      });
  ++soMuiKhau;
}

}  // namespace game
