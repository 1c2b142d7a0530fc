/*
 * Walks parent links to tell a root canvas from a nested one, and scales only the root's object.
 */
#include "engine/ui/canvas.h"

#include "engine/core/object.h"
#include "engine/core/units.h"
#include "engine/device/screen.h"

namespace engine {

void Canvas::Describe(ComponentFields<Canvas>& f) {
  f.Add("overrideSorting", &Canvas::overrideSorting).Add("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::OnCreate() {
  if (isRootCanvas()) {
    // A nested canvas already inherits this scale from the root, and a second factor would shrink
    // it again.
    const float s = 1.0f / units::kCanvasPerWorld;
    gameObject().SetLocalScale({s, s});
  }
}

float Canvas::scaleFactor() const {
  const World* w = gameObject().world();
  const Screen* screen = w ? w->FindService<Screen>() : nullptr;
  return screen ? screen->scaleFactor() : 1.0f;
}

CanvasRect Canvas::rect() const {
  // The corner is minus half the size: (-540, -960) for 1080 x 1920.
  return {-units::kCanvasWidth * 0.5f, -units::kCanvasHeight * 0.5f, units::kCanvasWidth, units::kCanvasHeight};
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Goes on to the top after a match, so the highest canvas wins.
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

}  // namespace engine
