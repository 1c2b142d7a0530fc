#pragma once
// Where the 1080 x 1920 canvas sits in a surface of pixels: scaled to fit, centred, with bars on
// the two sides that are too long. Every renderer and every hit test uses this one mapping, so a
// headless frame and a window frame of the same size put everything on the same pixels.
#include "engine/core/math.h"
#include "engine/ui/draw_list.h"

namespace engine {

// A rectangle of pixels, top-left corner and size, y down (SDL's convention).
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

class Viewport {
 public:
  Viewport() : Viewport(1080, 1920) {}
  // The surface's size in pixels (the drawable size for a window, not its size in points).
  Viewport(int pixelWidth, int pixelHeight);

  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  // Pixels per canvas unit.
  float Scale() const { return scale_; }
  // The canvas in pixels; outside it are the letter-box bars.
  PixelRect CanvasArea() const { return area_; }

  // Canvas units (origin bottom-left, y up) to pixels (origin top-left, y down), and back.
  Vec2 ToPixel(Vec2 canvas) const;
  Vec2 ToCanvas(Vec2 pixel) const;
  // The same for y-up pixels (origin bottom-left), the convention of pointer positions.
  Vec2 ToCanvasFromYUp(Vec2 pixelYUp) const;
  Vec2 ToYUpPixel(Vec2 canvas) const;
  // An axis-aligned canvas rectangle in pixels.
  PixelRect ToPixelRect(const CanvasRect& r) const;

 private:
  int width_;
  int height_;
  float scale_;
  PixelRect area_;
};

}  // namespace engine
