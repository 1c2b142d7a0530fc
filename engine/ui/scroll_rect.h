#pragma once
// A scroll view: dragging anywhere on it moves its content child inside its viewport, clamped
// so the content never leaves a gap at either end; after a drag the content glides to a stop.
// Everything beneath the scroll view is clipped to the viewport, for drawing and for pointers.
// Vertical by default; with both directions off a drag moves nothing.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect final : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  // Data files: content, viewport (object paths), vertical, horizontal, inertia,
  // decelerationRate.
  static void Describe(ComponentFields<ScrollRect>& f);
  std::string_view TypeName() const override { return "ScrollRect"; }

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // empty: the scroll view's own rect
  bool vertical = true;
  bool horizontal = false;
  bool inertia = true;
  // The share of its speed the content keeps after a second of gliding.
  float decelerationRate = 0.135f;

  // The viewport in use, and its bounds in canvas points (what beneath is clipped to).
  RectTransform* viewportRect() const;
  std::optional<CanvasRect> clipRect() const;

  // 0 shows the bottom end of the content, 1 the top; 1 when everything fits.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Moves the content by a vector of its parent's space, as far as the clamp allows on the
  // directions that scroll; returns the part of the move that was refused.
  Vec2 MoveContent(Vec2 localDelta);
  // How far the content must move (in its parent's space) to sit inside its limits.
  Vec2 ClampOffset() const;

  bool dragging_ = false;
  Vec2 velocity_;   // content parent's units per second
  Vec2 frameMove_;  // moved by drags this frame
};

}  // namespace engine
