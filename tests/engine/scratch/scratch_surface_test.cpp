#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/device/input.h"
#include "engine/scratch/register.h"
#include "engine/scratch/scratch_surface.h"
#include "engine/scratch/sprite_raster.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_collection.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_services.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

// A 400 x 400 surface at the centre of a 1080 x 1920 screen (one pixel per canvas unit), so its
// local point (x, y) is screen pixel (540 + x, 960 + y). The tool is tracked: the brush works
// 0.1 of the screen height (192 pixels) above it.
class ScratchSurfaceTest : public testing::WorldTest {
 protected:
  static constexpr float kRaise = 192.0f;
  static constexpr float kOneColumn = 1.0f / 128.0f;

  ScratchSurfaceTest() {
    AddUiServices(*world);
    canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* o = Make("mouthScratch", canvas);
    o->AddComponent<RectTransform>()->SetSize({400.0f, 400.0f});
    surface = o->AddComponent<ScratchSurface>();
    surface->brushRadius = 100.0f;
    surface->onScratchSound = [this] { ++sounds; };
    tool = Make("khan", canvas);
    surface->SetTrackedObject(tool);
  }
  Input& input() { return world->Service<Input>(); }
  // Puts the tool where its brush point lands on this local point of the surface.
  void BrushAt(Vec2 local) { tool->SetLocalPosition({local.x, local.y - kRaise}); }
  // Holds the pointer and moves the brush from a to b in `frames` frames.
  void Sweep(Vec2 a, Vec2 b, int frames) {
    for (int i = 0; i <= frames; ++i) {
      BrushAt(Lerp(a, b, static_cast<float>(i) / static_cast<float>(frames)));
      world->Step();
    }
  }
  // Puts the brush on `at`, then presses (the press frame already scratches there).
  void Press(Vec2 at) {
    BrushAt(at);
    input().PointerDown({100.0f, 100.0f});
    world->Step();
  }
  void Release() {
    input().PointerUp({100.0f, 100.0f});
    world->Step();
  }

  GameObject* canvas = nullptr;
  GameObject* tool = nullptr;
  ScratchSurface* surface = nullptr;
  int sounds = 0;
};

TEST_F(ScratchSurfaceTest, HeldPointerErasesUnderTheRaisedToolTip) {
  Sweep({-100, -300}, {-100, 300}, 30);
  EXPECT_EQ(surface->Progress(), 0.0f) << "nothing while the pointer is up";

  Press({-100, -300});
  Sweep({-100, -300}, {-100, 300}, 30);  // the left half, with a brush 100 wide each side
  EXPECT_NEAR(surface->Progress(), 0.5f, kOneColumn);
  // The tool itself stayed below the surface for the first frames; only its raised tip scratched.
  EXPECT_TRUE(surface->mask().erased(10, 5));
  EXPECT_FALSE(surface->mask().erased(100, 64));
}

TEST_F(ScratchSurfaceTest, FastMovesScratchTheWholeWayBetweenFrames) {
  Press({-100, -300});
  Sweep({-100, -300}, {-100, 300}, 1);  // two frames, 600 units apart
  EXPECT_NEAR(surface->Progress(), 0.5f, kOneColumn);
}

TEST_F(ScratchSurfaceTest, NoScratchingWithInputDisabledOrAfterRelease) {
  surface->inputEnabled = false;
  Press({-100, -300});
  Sweep({-100, -300}, {-100, 300}, 10);
  EXPECT_EQ(surface->mask().erasedCount(), 0u);
  surface->inputEnabled = true;
  Release();
  Sweep({-100, -300}, {-100, 300}, 10);
  EXPECT_EQ(surface->mask().erasedCount(), 0u);
}

TEST_F(ScratchSurfaceTest, WithoutATrackedObjectTheFingerScratches) {
  surface->SetTrackedObject(nullptr);
  input().PointerDown({540.0f - 100.0f, 960.0f - 300.0f});
  for (int y = -300; y <= 300; y += 20) {
    input().PointerMove({540.0f - 100.0f, 960.0f + static_cast<float>(y)});
    world->Step();
  }
  EXPECT_NEAR(surface->Progress(), 0.5f, kOneColumn);
}

TEST_F(ScratchSurfaceTest, PaintingBringsAFilledSurfaceBackBelowOneFifth) {
  surface->painting = true;
  surface->brushRadius = 40.0f;
  surface->FillInstantly();
  EXPECT_EQ(surface->Progress(), 0.0f) << "the fill shows on the next recompute";
  surface->UpdateProgress();
  EXPECT_EQ(surface->Progress(), 1.0f);

  // Eight rows across the surface, as a player scrubs it.
  Press({-200.0f, -175.0f});
  for (int row = 0; row < 8; ++row) {
    const float y = -175.0f + 50.0f * static_cast<float>(row);
    Sweep({row % 2 ? 200.0f : -200.0f, y}, {row % 2 ? -200.0f : 200.0f, y}, 10);
  }
  EXPECT_LT(surface->Progress(), 0.2f);
  EXPECT_EQ(surface->Progress(), surface->mask().erasedFraction());
}

TEST_F(ScratchSurfaceTest, ScratchSoundStartsOncePerStroke) {
  Press({-100, -300});
  Sweep({-100, -300}, {-100, 300}, 10);
  EXPECT_EQ(sounds, 1);
  EXPECT_FALSE(surface->scratchSound);
  Release();
  surface->scratchSound = true;  // the tool's pointer-up arms it for the next stroke
  Frames(5);
  EXPECT_EQ(sounds, 1) << "no recompute without scratching";

  Press({-100, -300});
  Sweep({-100, -300}, {-100, 300}, 10);
  Sweep({-100, 300}, {-100, -300}, 10);  // rubbing what is gone already still scratches
  EXPECT_EQ(sounds, 2);
  Release();

  surface->scratchSound = true;
  Press({800, 0});
  Sweep({800, 0}, {900, 0}, 10);
  EXPECT_EQ(sounds, 2) << "a stroke beside the surface scratches nothing";
  Release();

  // A paint tool's fill and explicit update starts the loop too, while the flag is set.
  surface->FillInstantly();
  surface->UpdateProgress();
  EXPECT_EQ(sounds, 3);
  surface->UpdateProgress();
  EXPECT_EQ(sounds, 3);
}

TEST_F(ScratchSurfaceTest, DrawnWithTheScratchedPartSeeThrough) {
  DrawList list;
  CollectDrawList(*world, list);
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawCommand& cmd = list.commands[0];
  EXPECT_EQ(cmd.kind, DrawCommand::Kind::Pixels);
  EXPECT_EQ(cmd.center, (Vec2{540.0f, 960.0f}));
  EXPECT_EQ(cmd.size, (Vec2{400.0f, 400.0f}));
  ASSERT_NE(cmd.pixels, nullptr);
  const auto alpha = [&](int x, int yFromTop) { return cmd.pixels->rgba[(yFromTop * cmd.pixels->width + x) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 255);
  const std::uint64_t before = cmd.pixels->version;

  // The bottom band: the buffer's last rows, since its first row is the top.
  surface->brushRadius = 50.0f;
  surface->Scratch({-300, -150}, {300, -150});
  list.Clear();
  CollectDrawList(*world, list);
  const std::uint64_t after = list.commands[0].pixels->version;
  EXPECT_GT(after, before);
  EXPECT_EQ(alpha(64, 127), 0);
  EXPECT_EQ(alpha(64, 0), 255);

  list.Clear();
  CollectDrawList(*world, list);
  EXPECT_EQ(list.commands[0].pixels->version, after) << "an unchanged mask is not uploaded again";
}

// A catalogue that draws every sprite as opaque red.
class RedSprites final : public SpriteRaster {
 public:
  std::optional<PixelBuffer> Rasterize(std::string_view, int width, int height) const override {
    PixelBuffer b;
    b.width = width;
    b.height = height;
    b.rgba.resize(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < b.rgba.size(); i += 4) {
      b.rgba[i] = 255;
      b.rgba[i + 3] = 255;
    }
    return b;
  }
};

TEST_F(ScratchSurfaceTest, SpritePixelsComeFromTheRasterSourceWithTheMaskCutOut) {
  RedSprites red;
  world->AddService<SpriteRasters>().SetSource(&red);
  surface->sprite = "Dragon/dirt";
  surface->brushRadius = 40.0f;
  surface->Scratch({-150, 0}, {-150, 0});  // a hole left of the centre
  DrawList list;
  CollectDrawList(*world, list);
  const PixelBuffer& p = *list.commands[0].pixels;
  EXPECT_EQ(p.width, 400) << "drawn at its rectangle's size";
  const auto at = [&](int x, int yFromTop) { return &p.rgba[(yFromTop * p.width + x) * 4]; };
  EXPECT_EQ(at(50, 200)[0], 255);
  EXPECT_EQ(at(50, 200)[3], 0);
  EXPECT_EQ(at(350, 200)[3], 255);
  world->Service<SpriteRasters>().SetSource(nullptr);
}

TEST(ScratchRegistry, SurfaceFieldsFromDataFiles) {
  ComponentRegistry registry;
  RegisterScratchComponents(registry);
  const ComponentType* type = registry.Find("ScratchSurface");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->FindField("heightOffset")->defaultValue, Json(0.1f));
  EXPECT_EQ(type->FindField("scratchSound")->defaultValue, Json(true));
  ASSERT_NE(type->FindField("color"), nullptr);
  auto c = type->make();
  BindContext ctx("prefabs/Test.json", nullptr);
  type->FindField("resolution")->read(*c, Json::array({96, 32}), ctx, "/resolution");
  type->FindField("painting")->read(*c, Json(true), ctx, "/painting");
  auto& s = static_cast<ScratchSurface&>(*c);
  EXPECT_EQ(s.width(), 96);
  EXPECT_EQ(s.height(), 64);
  EXPECT_TRUE(s.painting);
}

}  // namespace
}  // namespace engine
