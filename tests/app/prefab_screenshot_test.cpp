// A prefab from a data file, laid out and drawn: the same pixels off screen and in a window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/asset_catalogue.h"
#include "engine/assets/builtin.h"
#include "engine/device/screen.h"
#include "engine/render/software_renderer.h"
#include "engine/render/window.h"
#include "engine/render/window_renderer.h"
#include "engine/ui/draw_collection.h"
#include "engine/ui/ui_services.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::PixelBuffer;

struct Rgb {
  int r, g, b;
};

// Four bytes per pixel, so at width 540 the point (120, 480) starts at byte (480 * 540 + 120) * 4
// = 1037280. Nothing here checks bounds: x and y must lie inside the buffer, which CheckBlocks
// ensures by asserting the size first.
Rgb At(const PixelBuffer& p, int x, int y) {  // y from the top, as the buffer stores rows
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
  return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}

// The tolerance of 8 lets a channel wanted at 255 read 247 and one wanted at 0 read 8, so small
// rounding differences between renderers pass.
void ExpectColour(const PixelBuffer& p, int x, int y, Rgb want, const char* what) {
  const Rgb got = At(p, x, y);
  EXPECT_NEAR(got.r, want.r, 8) << what;
  EXPECT_NEAR(got.g, want.g, 8) << what;
  EXPECT_NEAR(got.b, want.b, 8) << what;
}

class PrefabScreenshot : public engine::testing::WorldTest {
 protected:
  PrefabScreenshot() {
    engine::AddUiServices(*world);
    world->Service<engine::Screen>().SetSize(540, 960);
    auto& assets = world->AddService<engine::AssetCatalogue>(*world);
    // Component types are registered before Instantiate needs them to build the prefab, and the
    // world steps before its draw list is collected.
    engine::RegisterEngineComponents(assets.components());
    assets.Instantiate("test/ColourBlocks");
    world->Step();
    engine::CollectDrawList(*world, list);
  }
  // At 540 x 960 the canvas is drawn at half size: blocks centred at x 120, 270, 420, y 480.
  static void CheckBlocks(const PixelBuffer& p) {
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);
    ExpectColour(p, 120, 480, {255, 0, 0}, "red block");
    ExpectColour(p, 270, 480, {0, 255, 0}, "green block");
    ExpectColour(p, 420, 480, {0, 0, 255}, "blue block");
    ExpectColour(p, 270, 300, {255, 255, 255}, "background above");
    // x 195 is midway between the centres at 120 and 270, so white here shows that neither block
    // reaches that far.
    ExpectColour(p, 195, 480, {255, 255, 255}, "gap between red and green");
  }
  engine::DrawList list;
};

TEST_F(PrefabScreenshot, OffScreen) {
  engine::SoftwareRenderer renderer(540, 960);
  renderer.Render(list);
  CheckBlocks(renderer.Capture());
}

TEST_F(PrefabScreenshot, InAWindow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  engine::WindowOptions wo;
  wo.width = 540;
  wo.height = 960;
  engine::Window window(wo);
  const auto g = window.geometry();
  // A window of another size would fail the size assertions in CheckBlocks, so the test is skipped
  // instead.
  if (g.pixelWidth != 540 || g.pixelHeight != 960) GTEST_SKIP() << "the display is too small for a 540 x 960 window";
  engine::WindowRenderer renderer(window);
  renderer.Render(list);
  CheckBlocks(renderer.Capture());
}

}  // namespace
