#pragma once
// The screen: its size in pixels and where the 1080 x 1920 canvas sits in it (scaled to fit,
// centred, aspect kept, bars on the two sides that are too long). Screen pixels have their origin
// at the bottom-left of the window, y up; the window flips SDL's top-left coordinates before
// anything here sees them. Canvas points have their origin at the canvas's bottom-left, y up.
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

// A rectangle of screen pixels: bottom-left corner and size, y up.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class Screen final : public WorldService {
 public:
  // Headless runs keep the canvas's own size: one pixel per canvas unit.
  Screen() : Screen(1080, 1920) {}
  Screen(int width, int height);

  // The window calls this on every resize, with the drawable size (pixels, not points).
  void SetSize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // Dots per inch of the display, for the window's DPI scaling; 160 headless.
  float dpi() const { return dpi_; }
  void SetDpi(float dpi) { dpi_ = dpi; }

  // Screen pixels per canvas unit.
  float scaleFactor() const { return scale_; }
  // The canvas in screen pixels (bottom-left corner and size, y up); outside it are the bars.
  ScreenRect viewport() const { return viewport_; }

  Vec2 ScreenToCanvas(Vec2 px) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;

 private:
  int width_ = 1080;
  int height_ = 1920;
  float dpi_ = 160.0f;
  float scale_ = 1.0f;
  ScreenRect viewport_;
};

}  // namespace engine
