#pragma once
// The main camera: orthographic, looking at the canvas. Its size is half the visible height in
// world units (1 by default: the canvas's 1920 units are 2 world units) and its position is the
// world point at the centre of the canvas. Game code finds it with Camera::main(world).
#include "engine/core/math.h"
#include "engine/core/units.h"
#include "engine/core/world.h"

namespace engine {

class Screen;

class Camera final : public WorldService {
 public:
  // Reads the world's Screen for the pixel conversions (a default 1080 x 1920 one if none).
  explicit Camera(World& world) : world_(world) {}

  // The world's camera; null when the world has no device services.
  static Camera* main(const World& world) { return world.FindService<Camera>(); }

  Vec2 position() const { return position_; }
  void SetPosition(Vec2 p) { position_ = p; }
  float orthographicSize() const { return size_; }
  // Sizes of 0 or less are refused (the camera would see nothing).
  void SetOrthographicSize(float size);

  // Canvas units per world unit at this camera's size (960 at size 1).
  float canvasPerWorld() const { return units::kCanvasPerWorld / size_; }

  // World points and canvas points (origin bottom-left, y up).
  Vec2 WorldToCanvas(Vec2 world) const;
  Vec2 CanvasToWorld(Vec2 canvas) const;
  // World points and screen pixels (origin bottom-left, y up), through the letter-boxed canvas.
  Vec2 ScreenToWorld(Vec2 px) const;
  Vec2 WorldToScreen(Vec2 world) const;

 private:
  const Screen& screen() const;

  World& world_;
  Vec2 position_;
  float size_ = 1.0f;
};

}  // namespace engine
