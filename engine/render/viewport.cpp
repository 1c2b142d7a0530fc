#include "engine/render/viewport.h"

#include <algorithm>
#include <cmath>

#include "engine/core/units.h"

namespace engine {

Viewport::Viewport(int pixelWidth, int pixelHeight)
    : width_(std::max(pixelWidth, 1)), height_(std::max(pixelHeight, 1)) {
  scale_ =
      std::min(static_cast<float>(width_) / units::kCanvasWidth, static_cast<float>(height_) / units::kCanvasHeight);
  area_.w = units::kCanvasWidth * scale_;
  area_.h = units::kCanvasHeight * scale_;
  // Whole-pixel bars, measured from the top-left, exactly as Screen places them for hit tests:
  // a pixel means the same to a click and to a drawing.
  area_.x = std::floor((static_cast<float>(width_) - area_.w) * 0.5f);
  area_.y = std::floor((static_cast<float>(height_) - area_.h) * 0.5f);
}

Vec2 Viewport::ToPixel(Vec2 canvas) const {
  return {area_.x + canvas.x * scale_, area_.y + (units::kCanvasHeight - canvas.y) * scale_};
}

Vec2 Viewport::ToCanvas(Vec2 pixel) const {
  return {(pixel.x - area_.x) / scale_, units::kCanvasHeight - (pixel.y - area_.y) / scale_};
}

Vec2 Viewport::ToCanvasFromYUp(Vec2 pixelYUp) const {
  return ToCanvas({pixelYUp.x, static_cast<float>(height_) - pixelYUp.y});
}

Vec2 Viewport::ToYUpPixel(Vec2 canvas) const {
  const Vec2 p = ToPixel(canvas);
  return {p.x, static_cast<float>(height_) - p.y};
}

PixelRect Viewport::ToPixelRect(const CanvasRect& r) const {
  const Vec2 topLeft = ToPixel({r.x, r.y + r.h});
  return {topLeft.x, topLeft.y, r.w * scale_, r.h * scale_};
}

}  // namespace engine
