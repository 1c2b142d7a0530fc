/*
 * Draws small command lists with the software renderer and probes the captured pixels, the
 * renderer's counters and its log. The fixture writes its sprites first, then Draw builds a
 * renderer, renders once and returns the frame; tests about caching or saving keep one renderer
 * from Make across several frames. Positions are given on a 1080 x 1920 canvas with y up, and
 * probes in pixels with y down. At the default frame of 540 x 960 a canvas point (x, y) therefore
 * lands on pixel (x / 2, (1920 - y) / 2).
 */
#include "engine/render/software_renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

using testing::AssetsFolder;
using testing::Near;
using testing::PixelAt;
using testing::RectAt;
using testing::Rgba;
using testing::SpriteAt;
using testing::TextAt;

constexpr Rgba kRed{255, 0, 0};
constexpr Rgba kBlue{0, 0, 255};
constexpr Rgba kGreen{0, 255, 0};
constexpr Rgba kWhite{255, 255, 255};

// The test framework builds a new fixture for each test, so sprites and draw list start afresh.
// Renderers are locals of the test or of Draw, so they are gone before the assets folder is
// removed.
class RenderSoftware : public ::testing::Test {
 protected:
  RenderSoftware() {
    assets.WriteSolidSvg("blue", "#0000ff");
    assets.WriteHalvesSvg("ui/halves");
  }
  std::unique_ptr<SoftwareRenderer> Make(int w = 540, int h = 960) {
    RenderOptions o;
    o.assets = assets.root();
    return std::make_unique<SoftwareRenderer>(w, h, o);
  }
  // Renders the list at 540 x 960 (half the canvas) and returns the frame.
  PixelBuffer Draw(const DrawList& drawn, int w = 540, int h = 960) {
    // A fresh renderer per call means no cached sprite or texture carries over from an earlier
    // Draw. The frame is returned by value and outlives it.
    auto r = Make(w, h);
    r->Render(drawn);
    return r->Capture();
  }
  void ExpectAt(const PixelBuffer& image, int x, int y, Rgba expected, const char* what) {
    const Rgba got = PixelAt(image, x, y);
    EXPECT_TRUE(Near(got, expected)) << what << " at (" << x << ", " << y << "): got " << testing::Describe(got)
                                     << ", expected " << testing::Describe(expected);
  }
  // How many pixels of a region are near a colour.
  static int Count(const PixelBuffer& image, int x0, int y0, int x1, int y1, Rgba c, int tolerance = 40) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Near(PixelAt(image, x, y), c, tolerance) ? 1 : 0;
    return n;
  }

  AssetsFolder assets;
  DrawList list;
};

// The rect shows the mapping: centre (270, 1600) goes to pixel (135, 160), and 200 x 100 units
// become 100 x 50 pixels. Probes sit a few pixels inside or outside an edge, so edge smoothing
// does not decide the result.
TEST_F(RenderSoftware, DrawsRectSpriteAndTextWhereTheCanvasPutsThem) {
  list.commands.push_back(RectAt({270, 1600}, {200, 100}, {1, 0, 0, 1}));  // pixels x 85..185, y 135..185
  DrawCommand sprite = SpriteAt("blue", {540, 960}, {300, 300});           // pixels 195..345, 405..555
  list.commands.push_back(sprite);
  list.commands.push_back(TextAt("Hello", {540, 200}, {1000, 200}, 120, {0, 1, 0, 1}));  // pixels y 810..910
  const PixelBuffer image = Draw(list);
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);

  const Rgba bg = testing::Background(list);
  ExpectAt(image, 135, 160, kRed, "rect centre");
  ExpectAt(image, 88, 138, kRed, "rect's top-left corner");
  ExpectAt(image, 80, 160, bg, "left of the rect");
  ExpectAt(image, 135, 130, bg, "above the rect (y up on the canvas)");
  ExpectAt(image, 270, 480, kBlue, "sprite centre");
  ExpectAt(image, 200, 410, kBlue, "sprite's top-left corner");
  ExpectAt(image, 270, 560, bg, "below the sprite");
  ExpectAt(image, 5, 5, bg, "empty canvas");
  // The text is green, inside its box, and centred in it.
  const int inBox = Count(image, 0, 800, 540, 920, kGreen);
  EXPECT_GT(inBox, 300);
  EXPECT_EQ(Count(image, 0, 0, 540, 800, kGreen) + Count(image, 0, 920, 540, 960, kGreen), 0);
  // Centred text should put about as much ink left of x = 270 as right of it. Letters are not
  // symmetric, so the halves may differ by a quarter of the total.
  EXPECT_NEAR(Count(image, 0, 800, 270, 920, kGreen), Count(image, 270, 800, 540, 920, kGreen), inBox / 4);
}

TEST_F(RenderSoftware, LaterCommandsDrawOverEarlierOnesWithAlpha) {
  list.commands.push_back(RectAt({540, 960}, {400, 400}, {1, 0, 0, 1}));
  list.commands.push_back(RectAt({540, 960}, {200, 200}, {0, 0, 1, 0.5f}));
  const PixelBuffer image = Draw(list);
  // Half of the red stays and half of the blue is added, 127.5 each, and Near's tolerance accepts
  // rounding either way. The blue covers x 220..320, so the next probe at 180 meets the red alone.
  ExpectAt(image, 270, 480, {128, 0, 127}, "half blue over red");
  ExpectAt(image, 180, 480, kRed, "red outside the blue");
}

TEST_F(RenderSoftware, LetterBoxesTheCanvasAtAnySize) {
  // Black bars stand out from the white rect that covers the whole canvas.
  list.background = {0, 0, 0, 1};
  // Bigger than the canvas: what falls outside it must not paint the bars.
  list.commands.push_back(RectAt({540, 960}, {3000, 3000}, {1, 1, 1, 1}));
  list.commands.push_back(RectAt({0, 0}, {200, 200}, {1, 0, 0, 1}));  // the canvas's bottom-left corner
  {
    // Wide: the canvas is 562.5 x 1000 pixels, from x = 218.
    const PixelBuffer image = Draw(list, 1000, 1000);
    ExpectAt(image, 100, 500, {0, 0, 0}, "left bar");
    ExpectAt(image, 900, 500, {0, 0, 0}, "right bar");
    ExpectAt(image, 500, 500, kWhite, "canvas");
    // At a scale of 1000 / 1920 the visible quarter of the red square is about 52 pixels a side, x
    // 218..270 and y 948..1000. Its other parts lie off the canvas, so the probe at x = 214 would
    // turn red if drawing were not cut at the canvas edge.
    ExpectAt(image, 222, 996, kRed, "canvas's bottom-left corner");
    ExpectAt(image, 214, 996, {0, 0, 0}, "bar beside the corner");
  }
  {
    // Tall: the canvas is 540 x 960 from y = 120.
    const PixelBuffer image = Draw(list, 540, 1200);
    ExpectAt(image, 270, 60, {0, 0, 0}, "top bar");
    ExpectAt(image, 270, 1140, {0, 0, 0}, "bottom bar");
    ExpectAt(image, 270, 600, kWhite, "canvas");
    ExpectAt(image, 5, 1075, kRed, "canvas's bottom-left corner");
  }
}

// Two commands over two frames ask for the missing sprite four times, yet one log line may name
// it. The capture is opened before the renderer exists, so a warning from any stage is counted.
TEST_F(RenderSoftware, MissingSpriteDrawsACheckerAndWarnsOnce) {
  log::Capture logged;
  list.commands.push_back(SpriteAt("props/nothing_here", {540, 960}, {400, 400}));
  list.commands.push_back(SpriteAt("props/nothing_here", {540, 300}, {100, 100}));
  auto r = Make();
  r->Render(list);
  r->Render(list);
  const PixelBuffer image = r->Capture();
  int warnings = 0;
  for (const auto& line : logged.Lines()) warnings += line.find("props/nothing_here") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
  // Pixels 170..370 x 380..580: a magenta and black checker, a white outline.
  EXPECT_GT(Count(image, 175, 385, 365, 575, {255, 0, 255}, 10), 5000);
  EXPECT_GT(Count(image, 175, 385, 365, 575, {0, 0, 0}, 10), 5000);
  ExpectAt(image, 171, 480, kWhite, "outline");
  // A zero size is how the renderer reports a sprite it cannot find.
  EXPECT_EQ(r->NaturalSize("props/nothing_here"), (Vec2{0, 0}));
}

TEST_F(RenderSoftware, ClipRectKeepsDrawingInsideIt) {
  DrawCommand c = RectAt({540, 960}, {1000, 1000}, {0, 1, 0, 1});
  c.clip = CanvasRect{40, 460, 500, 1000};  // the left half of the rect: pixels x 20..270
  list.commands.push_back(c);
  DrawCommand s = SpriteAt("blue", {540, 960}, {400, 400});
  s.clip = CanvasRect{540, 0, 540, 960};  // the lower right quarter of the canvas
  list.commands.push_back(s);
  const PixelBuffer image = Draw(list);
  const Rgba bg = testing::Background(list);
  ExpectAt(image, 100, 480, kGreen, "inside the clip");
  ExpectAt(image, 400, 300, bg, "outside the clip");
  ExpectAt(image, 300, 520, kBlue, "sprite in its clip");
  ExpectAt(image, 300, 440, bg, "sprite above its clip");
  ExpectAt(image, 240, 520, kGreen, "left of the sprite's clip");
}

// Half of the 200-pixel width leaves x 170..270, and the probes at 260 and 280 straddle that cut.
// The same limits must hold for a sprite and for a quad with no sprite name, which takes its
// colour from the command.
TEST_F(RenderSoftware, FillAmountDrawsTheLeftPart) {
  const Rgba bg = testing::Background(list);
  struct Case {
    DrawCommand command;
    const char* what;
  };
  DrawCommand sprite = SpriteAt("blue", {540, 960}, {400, 200});  // pixels 170..370
  sprite.fillAmount = 0.5f;
  DrawCommand plain = sprite;
  plain.sprite.clear();
  plain.color = {0, 0, 1, 1};
  DrawCommand mirrored = sprite;  // mirrored: the image's left part shows on the right
  // A negative width mirrors the image, and the fill is measured along the image rather than the
  // screen. The kept half therefore ends up at x 270..370.
  mirrored.size.x = -400;
  for (const Case& c : {Case{sprite, "sprite"}, Case{plain, "plain quad"}}) {
    list.commands = {c.command};
    const PixelBuffer image = Draw(list);
    ExpectAt(image, 180, 480, kBlue, c.what);
    ExpectAt(image, 260, 480, kBlue, c.what);
    ExpectAt(image, 280, 480, bg, c.what);
    ExpectAt(image, 360, 480, bg, c.what);
  }
  list.commands = {mirrored};
  const PixelBuffer image = Draw(list);
  ExpectAt(image, 180, 480, bg, "mirrored");
  ExpectAt(image, 360, 480, kBlue, "mirrored");
  list.commands[0].fillAmount = 0.0f;
  EXPECT_EQ(Count(Draw(list), 0, 0, 540, 960, kBlue), 0);
}

// The probes lie 70 pixels from the centre, between the half height of 50 and the half width of
// 100. An unturned sprite is thus hit on the left and right and missed above and below, and a
// quarter turn swaps that. At 90 degrees counter-clockwise the blue left end swings to the bottom
// and the red end to the top.
TEST_F(RenderSoftware, TurnsCounterClockwiseAndMirrors) {
  // halves.svg: blue on the left, red on the right. Drawn 200 x 100 pixels at the canvas centre.
  struct Case {
    float rotation;
    float width;
    Rgba above, below, left, right;
  };
  const Rgba bg = testing::Background(list);
  for (const Case& c : {Case{0, 400, bg, bg, kBlue, kRed}, Case{90, 400, kRed, kBlue, bg, bg},
                        Case{-90, 400, kBlue, kRed, bg, bg}, Case{0, -400, bg, bg, kRed, kBlue}}) {
    DrawCommand s = SpriteAt("ui/halves", {540, 960}, {c.width, 200});
    s.rotation = c.rotation;
    list.commands = {s};
    const PixelBuffer image = Draw(list);
    const std::string what = "rotation " + std::to_string(c.rotation) + " width " + std::to_string(c.width);
    ExpectAt(image, 270, 480 - 70, c.above, (what + ", above").c_str());
    ExpectAt(image, 270, 480 + 70, c.below, (what + ", below").c_str());
    ExpectAt(image, 270 - 70, 480, c.left, (what + ", left").c_str());
    ExpectAt(image, 270 + 70, 480, c.right, (what + ", right").c_str());
  }
}

TEST_F(RenderSoftware, RectsTurnAndRoundTheirCorners) {
  const Rgba bg = testing::Background(list);
  DrawCommand bar = RectAt({540, 960}, {400, 40}, {1, 0, 0, 1});
  bar.rotation = 90;
  list.commands = {bar};
  PixelBuffer image = Draw(list);
  // Unturned, the bar is 200 x 20 pixels, so these two probes would give the opposite answers.
  ExpectAt(image, 270, 480 - 80, kRed, "turned bar, above the centre");
  ExpectAt(image, 270 + 80, 480, bg, "turned bar, beside the centre");

  DrawCommand round = RectAt({540, 960}, {400, 400}, {1, 0, 0, 1});
  round.cornerRadius = 100;  // 50 pixels
  list.commands = {round};
  image = Draw(list);
  // The square starts at (170, 380), which puts the arc's centre at (220, 430). This point is
  // about 66 pixels from it, beyond the radius of 50, while (200, 410) is about 28 away and stays
  // filled.
  ExpectAt(image, 173, 383, bg, "cut corner");
  ExpectAt(image, 270, 383, kRed, "middle of the top edge");
  ExpectAt(image, 173, 480, kRed, "middle of the left edge");
  ExpectAt(image, 200, 410, kRed, "inside the corner's arc");
}

TEST_F(RenderSoftware, TextFollowsItsAlignmentAndColour) {
  struct Case {
    TextAlign align;
    int minX, maxX;  // where the text's green pixels must lie, in pixels
  };
  for (const Case& c :
       {Case{TextAlign::Left, 20, 200}, Case{TextAlign::Center, 170, 370}, Case{TextAlign::Right, 340, 520}}) {
    DrawCommand t = TextAt("Mend", {540, 960}, {1000, 200}, 80, {0, 1, 0, 1});  // box pixels 20..520
    t.align = c.align;
    list.commands = {t};
    const PixelBuffer image = Draw(list);
    const int all = Count(image, 0, 0, 540, 960, kGreen);
    // Without some ink the next check would pass with zero on both sides.
    EXPECT_GT(all, 150);
    // Comparing the window's count with the whole frame's proves that no green lies elsewhere,
    // without fixing exact glyph positions.
    EXPECT_EQ(Count(image, c.minX, 430, c.maxX, 530, kGreen), all) << static_cast<int>(c.align);
  }
}

TEST_F(RenderSoftware, LongTextWrapsInsideItsBox) {
  DrawCommand t = TextAt("tap the dragon to mend it", {540, 960}, {400, 600}, 60, {1, 1, 1, 1});  // box 170..370
  list.commands = {t};
  const PixelBuffer image = Draw(list);
  EXPECT_GT(Count(image, 170, 330, 370, 630, kWhite), 300);
  // The strips begin five pixels beyond the box, which leaves room for soft edges but catches a
  // line that runs past either side.
  EXPECT_EQ(Count(image, 0, 0, 165, 960, kWhite) + Count(image, 375, 0, 540, 960, kWhite), 0);
}

// The two pixels are stretched to 200 x 100 on screen, one per half, and the probes stay near the
// outer ends, away from any blending at the join. The draw command shares the buffer, so edits
// made here reach the renderer without a new list; whoever changes the bytes must also change the
// version.
TEST_F(RenderSoftware, PixelsUploadOnlyWhenTheirVersionChanges) {
  auto buffer = std::make_shared<PixelBuffer>();
  buffer->width = 2;
  buffer->height = 1;
  buffer->rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red, blue
  buffer->version = 1;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Pixels;
  c.center = {540, 960};
  c.size = {400, 200};
  c.pixels = buffer;
  list.commands = {c};
  auto r = Make();
  r->Render(list);
  PixelBuffer image = r->Capture();
  ExpectAt(image, 180, 480, kRed, "first pixel");
  ExpectAt(image, 360, 480, kBlue, "second pixel");
  EXPECT_EQ(r->stats().pixelUploads, 1u);

  buffer->rgba[0] = 0;  // red to black, but the version says nothing changed
  r->Render(list);
  EXPECT_EQ(r->stats().pixelUploads, 1u);
  ExpectAt(r->Capture(), 180, 480, kRed, "not uploaded again");

  buffer->version = 2;
  r->Render(list);
  EXPECT_EQ(r->stats().pixelUploads, 2u);
  ExpectAt(r->Capture(), 180, 480, {0, 0, 0}, "uploaded after the change");

  // A buffer no list holds any more lets its texture go.
  list.commands.clear();
  // The list, this command and the local pointer each hold the buffer, so all three must let go.
  // The next Render is what brings the texture count down.
  c.pixels.reset();
  buffer.reset();
  r->Render(list);
  EXPECT_EQ(r->stats().pixelTextures, 0u);
}

// rasterisations keeps adding up over the renderer's life, while sprites counts the rasters held
// now. The blue sprite goes from 100 to 103 pixels within one bucket, then to 200 in another. Its
// old raster stays cached, which makes three with the green one.
TEST_F(RenderSoftware, SpritesAreCachedBySizeBucketAndFreedWhenUnused) {
  assets.WriteSolidSvg("other", "#00ff00");
  auto r = Make();
  list.commands = {SpriteAt("blue", {540, 960}, {200, 200}), SpriteAt("other", {200, 200}, {100, 100})};
  r->Render(list);
  EXPECT_EQ(r->stats().rasterisations, 2u);
  // A few percent bigger stays in its bucket: no new raster.
  list.commands[0].size = {206, 206};
  r->Render(list);
  EXPECT_EQ(r->stats().rasterisations, 2u);
  // Twice the size is rasterised anew, sharp.
  list.commands[0].size = {400, 400};
  r->Render(list);
  EXPECT_EQ(r->stats().rasterisations, 3u);
  EXPECT_EQ(r->stats().sprites, 3u);

  list.commands = {SpriteAt("blue", {540, 960}, {400, 400})};
  r->Render(list);
  // The green sprite and the small blue raster are not in the last frame, so they go; the large
  // blue one remains and needs no new raster below.
  r->UnloadUnused();
  EXPECT_EQ(r->stats().sprites, 1u);
  r->Render(list);
  EXPECT_EQ(r->stats().rasterisations, 3u);  // what the frame draws stayed
}

TEST_F(RenderSoftware, PngSpritesDrawAndTellTheirSize) {
  assets.WritePng("icons/star", 40, 20, {255, 255, 0});
  list.commands = {SpriteAt("icons/star", {540, 960}, {400, 200})};
  auto r = Make();
  r->Render(list);
  ExpectAt(r->Capture(), 270, 480, {255, 255, 0}, "png sprite");
  EXPECT_EQ(r->NaturalSize("icons/star"), (Vec2{40, 20}));
}

TEST_F(RenderSoftware, SavesTheFrameAsPngThatReadsBack) {
  list.commands = {RectAt({270, 1600}, {200, 100}, {1, 0, 0, 1}), SpriteAt("blue", {540, 960}, {300, 300})};
  auto r = Make();
  r->Render(list);
  const auto path = assets.root() / "shot.png";
  ASSERT_TRUE(r->SavePng(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // A loaded PNG may come in another pixel layout, so it is converted to the frame's byte order
  // before comparing.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  const PixelBuffer frame = r->Capture();
  ASSERT_EQ(rgba->w, frame.width);
  ASSERT_EQ(rgba->h, frame.height);
  // Starting from a copy gives the buffer its size and dimensions; the loop then overwrites all of
  // its rows.
  PixelBuffer read = frame;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::copy(row, row + rgba->w * 4, read.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  EXPECT_EQ(read.rgba, frame.rgba);
  ExpectAt(read, 135, 160, kRed, "rect in the file");
  ExpectAt(read, 270, 480, kBlue, "sprite in the file");
}

// One save has no frame to write and the other has a frame but no folder, since SavePng does not
// create missing parents. Failure shows as a false result, and the log must mention the
// screenshot.
TEST_F(RenderSoftware, SavePngFailsLoudlyWithoutAFrameOrAFolder) {
  log::Capture logged;
  EXPECT_FALSE(SavePng(PixelBuffer{}, assets.root() / "none.png"));
  auto r = Make();
  r->Render(list);
  EXPECT_FALSE(r->SavePng(assets.root() / "no" / "such" / "folder" / "shot.png"));
  EXPECT_TRUE(logged.Contains("screenshot"));
}

}  // namespace
}  // namespace engine
