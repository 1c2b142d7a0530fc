/*
 * Checks the window layer in three stages: SDL events become listener calls, a feed passes those
 * calls on to the input and screen objects, and a real window shows what the headless renderer
 * draws. The first two stages build SDL_Event values by hand and give them to DispatchEvent, so
 * they need no window. Recorder turns the calls it gets into text lines, which lets a test compare
 * content and order at once. The window tests share a fixture that opens the window and fills one
 * draw list; both renderers draw that list with the same options, and Mismatch measures how far
 * their captures differ.
 */
#include "engine/render/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/render/device_feed.h"
#include "engine/render/software_renderer.h"
#include "engine/render/window_renderer.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/world_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

// X11, D-Bus and the GL driver keep some of what they allocate for the window until the process
// ends; the leak checker is told not to count what the window tests allocate (the painter they
// share with the software renderer is leak-checked by the headless tests).
#if defined(__SANITIZE_ADDRESS__)
using SystemAllocations = __lsan::ScopedDisabler;
#else
// An empty type, so that the fixture can declare the same member in builds without the sanitizer.
struct SystemAllocations {};
#endif

// Writes down what it is told, one line an event.
class Recorder final : public WindowListener {
 public:
  void OnPointerDown(Vec2 p) override { Add("down", p); }
  void OnPointerMove(Vec2 p) override { Add("move", p); }
  void OnPointerUp(Vec2 p) override { Add("up", p); }
  void OnKeyDown(const std::string& name) override { lines.push_back("key-down " + name); }
  void OnKeyUp(const std::string& name) override { lines.push_back("key-up " + name); }
  void OnResize(int w, int h) override { lines.push_back("resize " + std::to_string(w) + "x" + std::to_string(h)); }
  void OnFocus(bool gained) override { lines.push_back(gained ? "focus" : "blur"); }
  void OnQuit() override { lines.push_back("quit"); }
  std::vector<std::string> lines;

 private:
  // Positions are written times ten and cut to whole numbers, which keeps one decimal without
  // float text: x = 100.5 becomes 1005.
  void Add(const char* what, Vec2 p) {
    lines.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x * 10)) + " " +
                    std::to_string(static_cast<int>(p.y * 10)));
  }
};

// SDL_Event is a union, so the position has to go into the member that matches the type. For a
// motion event the button argument is ignored.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// A repeat other than zero marks the key-down events that the system sends while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Traced for the press at (10, 20): its centre (10.5, 20.5) doubles to pixel (21, 41), and
// flipping y gives 1920 - 41 = 1879, hence "down 210 18790". The move to y = 959 lands one pixel
// above the bottom, hence the 10.
TEST(RenderWindowEvents, MouseIsTheFingerInDrawablePixelsYUp) {
  // A high-DPI window: 540 x 960 points, 1080 x 1920 pixels.
  const WindowGeometry g{540, 960, 1080, 1920};
  Recorder r;
  for (const SDL_Event& e :
       {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), Mouse(SDL_MOUSEMOTION, 0, 11, 959),
        Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0),
        // Other buttons are not the finger.
        Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 5, 5)}) {
    DispatchEvent(e, g, r);
  }
  // Positions are the centres of the points under the mouse, times ten.
  EXPECT_EQ(r.lines, (std::vector<std::string>{"down 210 18790", "move 230 10", "up 10 19190"}));
}

// Eight events and a quit give seven lines: the repeated key-down and the window move are dropped.
// Losing the focus and being minimised both arrive as a blur, so a listener can get two blurs in a
// row.
TEST(RenderWindowEvents, KeysWindowChangesAndQuit) {
  const WindowGeometry g{400, 800, 400, 800};
  Recorder r;
  for (const SDL_Event& e : {Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_ESCAPE, 1),
                             Key(SDL_KEYUP, SDLK_ESCAPE), WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED),
                             WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                             WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_MOVED)}) {
    DispatchEvent(e, g, r);
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  DispatchEvent(quit, g, r);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"key-down escape", "key-up escape", "resize 400x800", "blur", "blur",
                                               "focus", "quit"}));
}

// SDL's own names have capitals and spaces, such as "Left Shift"; here that key has to come out as
// "left-shift".
TEST(RenderWindowEvents, KeyNamesAreLowerCaseSingleWords) {
  const std::vector<std::pair<SDL_Keycode, std::string>> cases{{SDLK_ESCAPE, "escape"},
                                                               {SDLK_SPACE, "space"},
                                                               {SDLK_F1, "f1"},
                                                               {SDLK_n, "n"},
                                                               {SDLK_RETURN, "return"},
                                                               {SDLK_LSHIFT, "left-shift"},
                                                               {SDLK_BACKSPACE, "backspace"},
                                                               {SDLK_UP, "up"}};
  for (const auto& [key, name] : cases) EXPECT_EQ(KeyName(key), name);
}

class RenderDeviceFeed : public testing::WorldTest {};

// The application's listener gets only the resize and the blur from the feed; the press and the
// key go to the input and leave no line in it. With one pixel per point the press at (100, 900)
// lands at (100.5, 960 - 900.5) = (100.5, 59.5).
TEST_F(RenderDeviceFeed, HandsWindowEventsToInputAndScreen) {
  Input input(*world);
  Screen screen;
  Recorder app;
  DeviceFeed feed(input, screen, &app);
  const WindowGeometry g{540, 960, 540, 960};
  DispatchEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 900), g, feed);
  DispatchEvent(Key(SDL_KEYDOWN, SDLK_SPACE), g, feed);
  // The feed only queues what it is told; the queries below answer for events that this call has
  // processed.
  input.ProcessQueue();
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_EQ(input.pointerPosition(), (Vec2{100.5f, 59.5f}));
  EXPECT_TRUE(input.GetKeyDown("space"));

  feed.OnResize(1000, 1000);
  feed.OnFocus(false);
  EXPECT_EQ(screen.width(), 1000);
  EXPECT_EQ(app.lines, (std::vector<std::string>{"resize 1000x1000", "blur"}));
}

// Needs a display: CI runs these under Xvfb; without one they are skipped.
class RenderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    // A skip in SetUp returns from it at once and keeps the test body from running, so no test
    // sees a null window.
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
    try {
      // A display that is set but can't be used shows up as an exception here, and that skips the
      // test too instead of failing it.
      window = std::make_unique<Window>();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
    assets.WriteSolidSvg("blue", "#0000ff");
    assets.WriteHalvesSvg("halves");
    options.assets = assets.root();
    list.commands = {testing::RectAt({270, 1600}, {200, 100}, {1, 0, 0, 1}),
                     testing::SpriteAt("blue", {540, 960}, {300, 300}),
                     testing::TextAt("Hello", {540, 200}, {1000, 200}, 120, {0, 1, 0, 1})};
    // This sprite joins a turn with a partial fill, and the rectangle after it joins round corners
    // with half transparency, so the two renderers are also compared where their edges and
    // blending are hardest to match.
    DrawCommand turned = testing::SpriteAt("halves", {300, 500}, {300, 150});
    turned.rotation = 30;
    turned.fillAmount = 0.75f;
    list.commands.push_back(turned);
    DrawCommand rounded = testing::RectAt({800, 1500}, {300, 200}, {1, 1, 0, 0.5f});
    rounded.cornerRadius = 40;
    list.commands.push_back(rounded);
  }

  // The share of pixels that differ by more than a rounding step in some channel.
  static double Mismatch(const PixelBuffer& a, const PixelBuffer& b) {
    // Counts pixels, not channels: the break leaves a pixel at its first channel that is off by
    // more than 16, so 255 against 239 passes and 255 against 238 counts. Alpha is not compared.
    // Both buffers must have the same size, since b is read at a's indices, and a must not be
    // empty because its pixel count is the divisor.
    int off = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
      for (std::size_t k = 0; k < 3; ++k) {
        if (std::abs(static_cast<int>(a.rgba[i + k]) - static_cast<int>(b.rgba[i + k])) > 16) {
          ++off;
          break;
        }
      }
    }
    return static_cast<double>(off) / static_cast<double>(a.rgba.size() / 4);
  }

  std::unique_ptr<WindowRenderer> MakeRenderer(bool software) {
    return std::make_unique<WindowRenderer>(*window, options,
                                            WindowRenderOptions{.vsync = false, .software = software});
  }

  // Draws the fixture's list without the window, at the size of the capture it will be compared
  // with.
  PixelBuffer Software(int w, int h) {
    SoftwareRenderer software(w, h, options);
    software.Render(list);
    return software.Capture();
  }

  SystemAllocations system_;  // first: it outlives the window
  testing::AssetsFolder assets;
  RenderOptions options;
  DrawList list;
  // Declared last, so it is destroyed first, while the draw list, the options and the assets still
  // exist.
  std::unique_ptr<Window> window;
};

TEST_F(RenderWindow, ShowsTheSamePixelsAsTheSoftwareRenderer) {
  for (const bool softwareBackend : {true, false}) {
    // Lives for one pass of the loop, so the software backend is gone before the next renderer is
    // made for the same window.
    const auto renderer = MakeRenderer(softwareBackend);
    renderer->Render(list);
    const PixelBuffer shown = renderer->Capture();
    const WindowGeometry g = window->geometry();
    // These stop the test on a wrong size, before Mismatch reads two buffers by the same index.
    ASSERT_EQ(shown.width, g.pixelWidth);
    ASSERT_EQ(shown.height, g.pixelHeight);
    const PixelBuffer headless = Software(shown.width, shown.height);
    if (softwareBackend) {
      // The buffers must be equal byte for byte, alpha included. Mismatch is looser, so a failure
      // here can still report 0%.
      EXPECT_TRUE(shown.rgba == headless.rgba)
          << "SDL's software backend in a window: " << Mismatch(shown, headless) * 100 << "% of the pixels differ";
    } else {
      // A GPU backend turns sprites with its own sampling: only the edges of turned quads may differ.
      EXPECT_LT(Mismatch(shown, headless), 0.01) << "the window's own backend";
    }
  }
}

TEST_F(RenderWindow, FollowsResizesWithTheLetterBox) {
  const auto renderer = MakeRenderer(false);
  window->SetSize(600, 500);
  Recorder events;
  // Let the X server tell SDL about the new size.
  for (int i = 0; i < 50 && window->geometry().pointWidth != 600; ++i) {
    window->PumpEvents(events);
    SDL_Delay(10);
  }
  // The recorder is here because PumpEvents needs a listener; its lines are not checked. Nothing
  // tells the renderer about the resize, yet its viewport has to match the new geometry.
  window->PumpEvents(events);
  const WindowGeometry g = window->geometry();
  ASSERT_EQ(g.pointWidth, 600);
  EXPECT_EQ(renderer->viewport().PixelWidth(), g.pixelWidth);
  renderer->Render(list);
  const PixelBuffer shown = renderer->Capture();
  ASSERT_EQ(shown.width, g.pixelWidth);
  // Landscape now: the canvas is a band in the middle, bars either side.
  const testing::Rgba bg = testing::Background(list);
  // Samples five pixels in from the left and right edges at half height, where only the background
  // may show.
  EXPECT_TRUE(testing::Near(testing::PixelAt(shown, 5, shown.height / 2), bg));
  EXPECT_TRUE(testing::Near(testing::PixelAt(shown, shown.width - 5, shown.height / 2), bg));
  EXPECT_LT(Mismatch(shown, Software(shown.width, shown.height)), 0.01);
}

}  // namespace
}  // namespace engine
