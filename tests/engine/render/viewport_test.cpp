#include "engine/render/viewport.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/device/screen.h"

namespace engine {
namespace {

struct LetterBox {
  int width, height;
  float scale;
  PixelRect area;
};

class RenderViewport : public ::testing::TestWithParam<LetterBox> {};

TEST_P(RenderViewport, FitsTheCanvasAndCentresIt) {
  const LetterBox& c = GetParam();
  const Viewport v(c.width, c.height);
  EXPECT_FLOAT_EQ(v.Scale(), c.scale);
  EXPECT_FLOAT_EQ(v.CanvasArea().x, c.area.x);
  EXPECT_FLOAT_EQ(v.CanvasArea().y, c.area.y);
  EXPECT_FLOAT_EQ(v.CanvasArea().w, c.area.w);
  EXPECT_FLOAT_EQ(v.CanvasArea().h, c.area.h);
  // The canvas's corners land on the area's corners (y flips: canvas y up, pixels y down).
  EXPECT_FLOAT_EQ(v.ToPixel({0, 0}).x, c.area.x);
  EXPECT_FLOAT_EQ(v.ToPixel({0, 0}).y, c.area.y + c.area.h);
  EXPECT_FLOAT_EQ(v.ToPixel({1080, 1920}).y, c.area.y);
}

INSTANTIATE_TEST_SUITE_P(
    RenderSizes, RenderViewport,
    ::testing::Values(LetterBox{1080, 1920, 1.0f, {0, 0, 1080, 1920}}, LetterBox{540, 960, 0.5f, {0, 0, 540, 960}},
                      // Too wide: bars left and right, whole pixels.
                      LetterBox{1000, 1000, 1000.0f / 1920.0f, {218, 0, 1080.0f * 1000 / 1920, 1000}},
                      // Too tall: bars above and below.
                      LetterBox{540, 1200, 0.5f, {0, 120, 540, 960}}, LetterBox{2160, 3840, 2.0f, {0, 0, 2160, 3840}}),
    [](const auto& param) { return std::to_string(param.param.width) + "x" + std::to_string(param.param.height); });

TEST(RenderViewportMapping, AgreesWithTheScreenHitTestsUse) {
  // A click and a drawing must mean the same pixel: the device's Screen and the renderers' viewport.
  for (auto [w, h] : {std::pair{1080, 1920}, {1000, 1000}, {777, 1333}, {1919, 1081}, {541, 2001}}) {
    const Viewport v(w, h);
    const Screen screen(w, h);
    for (Vec2 canvas : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{123.5f, 1700}, Vec2{540, 960}}) {
      const Vec2 px = v.ToYUpPixel(canvas);
      const Vec2 expected = screen.CanvasToScreen(canvas);
      EXPECT_NEAR(px.x, expected.x, 1e-3f) << w << "x" << h;
      EXPECT_NEAR(px.y, expected.y, 1e-3f) << w << "x" << h;
      const Vec2 back = v.ToCanvasFromYUp(px);
      EXPECT_NEAR(back.x, canvas.x, 1e-2f);
      EXPECT_NEAR(back.y, canvas.y, 1e-2f);
    }
  }
}

TEST(RenderViewportMapping, RectanglesKeepTheirTopLeftCorner) {
  const Viewport v(540, 960);
  const PixelRect r = v.ToPixelRect({100, 200, 400, 300});
  EXPECT_FLOAT_EQ(r.x, 50);
  EXPECT_FLOAT_EQ(r.y, (1920 - 500) * 0.5f);
  EXPECT_FLOAT_EQ(r.w, 200);
  EXPECT_FLOAT_EQ(r.h, 150);
}

}  // namespace
}  // namespace engine
