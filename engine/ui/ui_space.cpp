/*
 * Converts points between screen pixels, canvas points, world space and an object's local space.
 * ScreenToLocal goes through the world's Screen, the inverse of WorldToCanvasMap and the object's
 * transform; LocalToScreen takes the same steps backwards. Without a world, a Screen or a camera,
 * fixed defaults stand in.
 */
#include "engine/ui/ui_space.h"

#include "engine/core/object.h"
#include "engine/core/units.h"
#include "engine/core/world.h"
#include "engine/device/camera.h"
#include "engine/device/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
const Screen& ScreenOf(const World* world) {
  static const Screen fallback;  // the headless 1080 x 1920, for worlds without devices
  const Screen* s = world ? world->FindService<Screen>() : nullptr;
  return s ? *s : fallback;
}
}  // namespace

Affine2 WorldToCanvasMap(const World* world) {
  const Camera* camera = world ? Camera::main(*world) : nullptr;
  const float k = camera ? camera->canvasPerWorld() : units::kCanvasPerWorld;
  const Vec2 eye = camera ? camera->position() : Vec2{};
  // Scales by k and shifts so that the camera's position lands on the canvas centre: for x = eye.x
  // the two eye.x * k terms cancel and half the canvas width remains.
  return {k, 0, 0, k, units::kCanvasWidth * 0.5f - eye.x * k, units::kCanvasHeight * 0.5f - eye.y * k};
}

Vec2 ScreenToCanvasPoint(const World* world, Vec2 px) { return ScreenOf(world).ScreenToCanvas(px); }

Vec2 CanvasPointToScreen(const World* world, Vec2 canvas) { return ScreenOf(world).CanvasToScreen(canvas); }

Vec2 ScreenToLocal(const GameObject& object, Vec2 px) {
  const World* w = object.world();
  const Vec2 world = WorldToCanvasMap(w).Inverse().Apply(ScreenToCanvasPoint(w, px));
  return object.InverseTransformPoint(world);
}

Vec2 LocalToScreen(const GameObject& object, Vec2 local) {
  const World* w = object.world();
  return CanvasPointToScreen(w, WorldToCanvasMap(w).Apply(object.TransformPoint(local)));
}

Vec2 ScreenDeltaToLocal(const GameObject& object, Vec2 pxDelta) {
  // Subtracting the image of the zero point cancels the translation, leaving only scale and
  // rotation to act on the delta.
  return ScreenToLocal(object, pxDelta) - ScreenToLocal(object, {0.0f, 0.0f});
}

Vec2 ScreenCenterOf(const GameObject& object) {
  if (const auto* rt = object.GetComponent<RectTransform>()) {
    const CanvasRect r = rt->rect();
    // The local origin is the pivot, not the centre: with pivot.x at 0 and a width of 100, the
    // centre is at 50.
    return LocalToScreen(object, {r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  }
  return LocalToScreen(object, {0.0f, 0.0f});
}

CanvasRect CanvasRectOf(const GameObject& object) {
  if (const auto* rt = object.GetComponent<RectTransform>()) return rt->canvasRect();
  const Vec2 p = WorldToCanvasMap(object.world()).Apply(object.position());
  return {p.x, p.y, 0.0f, 0.0f};
}

}  // namespace engine
