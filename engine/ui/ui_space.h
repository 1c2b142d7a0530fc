#pragma once
// Conversions between screen pixels, canvas points, world space and an object's local space,
// through the world's Screen and Camera (the default 1080 x 1920 screen and size-1 camera when
// the world has none). Drag handlers and the script driver use these.
#include "engine/core/math.h"
#include "engine/ui/affine.h"
#include "engine/ui/draw_list.h"

namespace engine {

class GameObject;
class World;

// World space to canvas points, and screen pixels to canvas points.
Affine2 WorldToCanvasMap(const World* world);
Vec2 ScreenToCanvasPoint(const World* world, Vec2 px);
Vec2 CanvasPointToScreen(const World* world, Vec2 canvas);

// A screen point in the object's local space, and back.
Vec2 ScreenToLocal(const GameObject& object, Vec2 px);
Vec2 LocalToScreen(const GameObject& object, Vec2 local);
// A movement of the pointer (screen pixels) as the same movement in the object's local space:
// what to add to the localPosition of a child of it for the child to follow the finger.
Vec2 ScreenDeltaToLocal(const GameObject& object, Vec2 pxDelta);

// Where a script's "tap PATH" presses: the centre of the object's rectangle when it has a
// RectTransform, else its world position; in screen pixels.
Vec2 ScreenCenterOf(const GameObject& object);
// The object's rectangle in canvas points (a point at its position when it has none).
CanvasRect CanvasRectOf(const GameObject& object);

}  // namespace engine
