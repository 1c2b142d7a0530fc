/*
 * Checks how sprite names turn into files, sizes and rasters. SvgDocumentSize is tried on bare
 * strings, while SpriteCatalogue works on a temporary assets folder: it resolves a name under art,
 * tells its natural size and rasterises it at a requested size. The last test reaches the same
 * sizes through a renderer and the adapter that hands them to the UI.
 */
#include "engine/render/sprite_catalogue.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/renderer_sprite_info.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

struct SvgSize {
  const char* document;
  Vec2 size;
};

class RenderSvgSize : public ::testing::TestWithParam<SvgSize> {};

// Units convert at 96 pixels an inch, so 72pt and 1in both give 96. With one side missing, the
// viewBox supplies the proportion: width 100 with a 50 x 25 box gives height 50. A document that
// states no usable size yields zero by zero.
TEST_P(RenderSvgSize, ReadsTheDocumentsSize) {
  const Vec2 got = SvgDocumentSize(GetParam().document);
  EXPECT_NEAR(got.x, GetParam().size.x, 1e-3f) << GetParam().document;
  EXPECT_NEAR(got.y, GetParam().size.y, 1e-3f) << GetParam().document;
}

INSTANTIATE_TEST_SUITE_P(
    RenderDocuments, RenderSvgSize,
    ::testing::Values(
        SvgSize{R"(<svg width="120" height="80"></svg>)", {120, 80}},
        SvgSize{R"(<?xml version="1.0"?><svg xmlns="x" height='40px' width='30px'>)", {30, 40}},
        SvgSize{R"(<svg width="72pt" height="1in">)", {96, 96}}, SvgSize{R"(<svg viewBox="0 0 300 150">)", {300, 150}},
        SvgSize{R"(<svg viewBox="10,10,50,25" width="100">)", {100, 50}},
        // Percentages need a page: the viewBox decides.
        SvgSize{R"(<svg width="100%" height="100%" viewBox="0 0 64 32">)", {64, 32}},
        // A child's attribute is not the document's.
        SvgSize{R"(<svg stroke-width="5" viewBox="0 0 8 8"><rect width="99" height="99"/></svg>)", {8, 8}},
        SvgSize{R"(<svg><rect width="99" height="99"/></svg>)", {0, 0}}, SvgSize{"not an svg at all", {0, 0}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(RenderSpriteCatalogue, NamesAreFilesUnderArtAndNeverOutsideIt) {
  testing::AssetsFolder assets;
  assets.WriteSvg("Dragon/head", R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="180"/>)");
  // This file really exists one level above art, so the refusal of "../secret" below comes from
  // the name and not from a missing file.
  std::ofstream(assets.root() / "secret.svg") << R"(<svg width="10" height="10"/>)";
  log::Capture logged;
  SpriteCatalogue catalogue(assets.root());
  EXPECT_EQ(catalogue.NaturalSize("Dragon/head"), (Vec2{240, 180}));
  EXPECT_TRUE(catalogue.IsVector("Dragon/head"));
  EXPECT_FALSE(catalogue.Exists("../secret"));
  EXPECT_FALSE(catalogue.Exists("/etc/passwd"));
  EXPECT_FALSE(catalogue.Exists(""));
  EXPECT_TRUE(logged.Contains("../secret"));
}

TEST(RenderSpriteCatalogue, RasterisesAtTheAskedSizeKeepingProportions) {
  testing::AssetsFolder assets;
  assets.WriteHalvesSvg("halves");  // 200 x 100
  SpriteCatalogue catalogue(assets.root());
  const sdl::Surface s = catalogue.Rasterise("halves", 400);
  ASSERT_TRUE(s);
  // The source is 200 x 100, so asking for 400 doubles both sides.
  EXPECT_EQ(s->w, 400);
  EXPECT_EQ(s->h, 200);
  EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
}

// For 100 pixels the bucket must lie between 100 and 100 + 12 + 1 = 113. Above 4096 the lower
// bound stops growing, so a larger request may be drawn from a 4096 raster.
TEST(RenderSpriteCatalogue, SizeBucketsRoundUpInSmallSteps) {
  int previous = 0;
  for (int px = 1; px <= 5000; ++px) {
    const int b = SpriteCatalogue::SizeBucket(px);
    EXPECT_GE(b, std::min(px, 4096)) << px;  // never drawn from fewer pixels than shown
    EXPECT_LE(b, px + px / 8 + 1) << px;     // and never much more
    EXPECT_GE(b, previous) << px;            // monotonic
    previous = b;
  }
  // A tween that grows a sprite from 100 to 110 pixels rasterises it at most twice.
  EXPECT_LE(SpriteCatalogue::SizeBucket(110) - SpriteCatalogue::SizeBucket(100), 8);
}

// The icon has a viewBox but no width or height, so its size comes from there. For an unknown
// sprite the adapter answers with no value, which the UI can tell apart from a real size.
TEST(RenderSpriteCatalogue, RendererGivesTheUiItsSpriteSizes) {
  testing::AssetsFolder assets;
  assets.WriteSvg("ui/icon", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 48"/>)");
  log::Capture logged;
  RenderOptions o;
  o.assets = assets.root();
  NullRenderer renderer(1080, 1920, o);
  const RendererSpriteInfo info(renderer);
  EXPECT_EQ(info.NaturalSize("ui/icon"), (Vec2{64, 48}));
  EXPECT_EQ(info.NaturalSize("ui/none"), std::nullopt);
}

}  // namespace
}  // namespace engine
