/*
 * Converts points between world, canvas and screen pixels: the two canvas methods undo each other,
 * and the pixel ones chain them with the Screen's own mapping.
 */
#include "engine/device/camera.h"

#include "engine/device/screen.h"

namespace engine {

void Camera::SetOrthographicSize(float size) {
  if (size > 0.0f) size_ = size;
}

Vec2 Camera::WorldToCanvas(Vec2 world) const {
  const Vec2 centre{units::kCanvasWidth * 0.5f, units::kCanvasHeight * 0.5f};
  // At size 1 and position (0, 0), world (0.5, 0) lands 480 units right of the centre: canvas
  // (1020, 960).
  return (world - position_) * canvasPerWorld() + centre;
}

Vec2 Camera::CanvasToWorld(Vec2 canvas) const {
  const Vec2 centre{units::kCanvasWidth * 0.5f, units::kCanvasHeight * 0.5f};
  return (canvas - centre) / canvasPerWorld() + position_;
}

Vec2 Camera::ScreenToWorld(Vec2 px) const { return CanvasToWorld(screen().ScreenToCanvas(px)); }

Vec2 Camera::WorldToScreen(Vec2 world) const { return screen().CanvasToScreen(WorldToCanvas(world)); }

const Screen& Camera::screen() const {
  static const Screen fallback;
  const Screen* s = world_.FindService<Screen>();
  return s ? *s : fallback;
}

}  // namespace engine
