/*
 * Turns pointer movement into canvas movement and tweens the tool back on release. Start records
 * the home position that MoveToOriginPos later aims for, so an override that skips the base Start
 * loses it. The canvas supplies both the scale factor and the height limit, with plain defaults
 * when none is found.
 */
#include "level/Drag.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/core/units.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "frame/KeyController.h"
#include "frame/PrefController.h"
#include "frame/SoundController.h"
#include "level/GameplayController.h"

namespace game {
namespace {

// The level scene's canvas; a tool outside the level scene (a test bench, a preview) uses the
// canvas it sits on.
const engine::Canvas* LevelCanvas(const engine::GameObject& tool) {
  if (auto* gameplay = GameplayController::Instance(); gameplay && gameplay->canvas) return gameplay->canvas.Get();
  auto* own = tool.GetComponentInParent<engine::Canvas>();
  return own ? own->rootCanvas() : nullptr;
}

}  // namespace

void Drag::Start() {
  if (!rectTransform) rectTransform = gameObject().GetComponent<engine::RectTransform>();
  originPos = gameObject().position();
  const std::string passKey = std::string(KeyController::PASS_LEVEL) + std::to_string(PrefController::CurrentLevel());
  if (PrefController::GetBool(passKey) && hand) hand->SetActive(false);
}

void Drag::OnBeginDrag(engine::PointerEvent& /*eventData*/) {}

void Drag::OnDrag(engine::PointerEvent& eventData) {
  if (!rectTransform) return;
  const engine::Canvas* canvas = LevelCanvas(gameObject());
  const float s = canvas ? canvas->scaleFactor() : 1.0f;
  const float h = canvas ? canvas->rect().h : engine::units::kCanvasHeight;
  const engine::Vec2 p = rectTransform->anchoredPosition();
  // Dividing by the scale turns pointer movement into canvas units: a delta of 30 at scale 1.5
  // moves the tool by 20.
  const float x = p.x + eventData.delta.x / s;
  // With a canvas 1920 high, y stays within 200 - 960 = -760 and 960 - 200 = 760; x has no limit.
  // std::clamp needs ordered bounds, so the height must be at least 400.
  const float y = std::clamp(p.y + eventData.delta.y / s, kEdgeMargin - h / 2.0f, h / 2.0f - kEdgeMargin);
  rectTransform->SetAnchoredPosition({x, y});
}

void Drag::OnPointerDown(engine::PointerEvent& /*eventData*/) {
  if (hand) hand->SetActive(false);
}

void Drag::OnPointerUp(engine::PointerEvent& /*eventData*/) { MoveToOriginPos(); }

void Drag::MoveToOriginPos() {
  engine::TweenSystem::Of(world()).MoveTo(gameObject(), originPos, kReturnSeconds).OnComplete([] {
    if (auto* sound = SoundController::Instance()) sound->Stop();
  });
}

}  // namespace game
