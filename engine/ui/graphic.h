#pragma once
// Anything drawn on a canvas: images, texts, skeleton views, scratch surfaces. The draw
// collection walks the canvases in draw order and calls Draw on every active, enabled Graphic
// with a DrawContext that knows where the graphic's local space lands in canvas points and what
// its ancestors add (canvas-group alpha, a button's tint, a scroll view's clip). The event
// system hit-tests the same walk, topmost first.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/ui/affine.h"
#include "engine/ui/draw_list.h"

namespace engine {

class RectTransform;

struct DrawContext {
  Affine2 toCanvas;                // the graphic's local space to canvas points
  float alpha = 1.0f;              // product of the canvas groups above
  Color tint{1, 1, 1, 1};          // multiplied into every colour (a button's pressed look ...)
  std::optional<CanvasRect> clip;  // scroll view viewports above, intersected
  // The graphic's RectTransform rect in its local space, laid out by the walk (none without one).
  std::optional<CanvasRect> rect;

  Vec2 ToCanvas(Vec2 local) const { return toCanvas.Apply(local); }
  // A colour with the tint and the alpha applied.
  Color Tinted(Color c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha}; }
  // A command whose quad covers `localRect` (centre, size, rotation, clip filled in) and whose
  // colour is `color`, tinted.
  DrawCommand Quad(const CanvasRect& localRect, Color color) const;
};

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  // Whether pointers hit it. A hit graphic takes the pointer even with alpha 0.
  bool raycastTarget = true;

  // Appends what the graphic looks like this frame. Called in the Render stage, or whenever a
  // renderer or test collects a frame; must not change the scene.
  virtual void Draw(DrawList& list, const DrawContext& context) = 0;
  // Whether a point of its local space is on it, with the same context Draw gets. Default:
  // inside its RectTransform's rect (never, without one).
  virtual bool HitTest(Vec2 local, const DrawContext& context) const;

  RectTransform* rectTransform() const;

 protected:
  // Registers the fields every graphic shares: color, raycastTarget.
  template <class G>
  static void DescribeGraphic(ComponentFields<G>& f) {
    f.template Add<Color>("color", &G::color).template Add<bool>("raycastTarget", &G::raycastTarget);
  }
};

}  // namespace engine
