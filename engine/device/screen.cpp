#include "engine/device/screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/units.h"

namespace engine {

Screen::Screen(int width, int height) { SetSize(width, height); }

void Screen::SetSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  const auto w = static_cast<float>(width_);
  const auto h = static_cast<float>(height_);
  scale_ = std::min(w / units::kCanvasWidth, h / units::kCanvasHeight);
  viewport_.w = units::kCanvasWidth * scale_;
  viewport_.h = units::kCanvasHeight * scale_;
  // Whole-pixel bars, measured from the top as the renderers do, so a pixel means the same here
  // and on screen.
  viewport_.x = std::floor((w - viewport_.w) * 0.5f);
  const float top = std::floor((h - viewport_.h) * 0.5f);
  viewport_.y = h - top - viewport_.h;
}

Vec2 Screen::ScreenToCanvas(Vec2 px) const { return {(px.x - viewport_.x) / scale_, (px.y - viewport_.y) / scale_}; }

Vec2 Screen::CanvasToScreen(Vec2 canvas) const {
  return {viewport_.x + canvas.x * scale_, viewport_.y + canvas.y * scale_};
}

}  // namespace engine
