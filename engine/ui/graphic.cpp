/*
 * Turns a rectangle in a graphic's local space into a draw command in canvas points, and gives the
 * default hit test.
 */
#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

DrawCommand DrawContext::Quad(const CanvasRect& localRect, Color c) const {
  DrawCommand cmd;
  cmd.center = toCanvas.Apply({localRect.x + localRect.w * 0.5f, localRect.y + localRect.h * 0.5f});
  // A mirroring map gives a negative x: 100 wide under an x scale of -2 becomes -200.
  const Vec2 scale = toCanvas.Scale();
  cmd.size = {localRect.w * scale.x, localRect.h * scale.y};
  cmd.rotation = toCanvas.Rotation();
  cmd.color = Tinted(c);
  cmd.clip = clip;
  return cmd;
}

bool Graphic::HitTest(Vec2 local, const DrawContext& context) const {
  return context.rect && context.rect->Contains(local);
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace engine
