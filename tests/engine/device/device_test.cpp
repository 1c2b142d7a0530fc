// The screen's letter-box, the camera's conversions and the input queue.
#include <gtest/gtest.h>

#include "engine/device/camera.h"
#include "engine/device/device.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {
namespace {

// One window size and the viewport expected for it; name becomes the test's name.
struct ViewportCase {
  const char* name;
  int width, height;
  ScreenRect viewport;  // y up, from the bottom-left of the window
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const ViewportCase& c, std::ostream* os) { *os << c.name; }

// Bars are whole pixels counted from the top, as a renderer draws them; the odd pixel of a
// too-tall window therefore goes to the bottom bar.
const ViewportCase kViewports[] = {
    {"native", 1080, 1920, {0, 0, 1080, 1920}}, {"double", 2160, 3840, {0, 0, 2160, 3840}},
    {"wide", 2000, 1920, {460, 0, 1080, 1920}}, {"square", 1080, 1080, {236, 0, 607.5f, 1080}},
    {"tall", 1080, 2401, {0, 241, 1080, 1920}},
};

class DeviceScreen : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(DeviceScreen, CanvasIsLetterBoxedCentredWithItsAspectKept) {
  const ViewportCase& c = GetParam();
  Screen screen(c.width, c.height);
  // The smaller of the two ratios sets the scale. For "square", 1080 / 1920 = 0.5625 makes the
  // canvas 607.5 wide; half of the spare 472.5 is 236.25, cut to 236 whole pixels. For "tall", 481
  // spare rows split into 240 above and 241 below, so y is 241.
  const ScreenRect v = screen.viewport();
  EXPECT_FLOAT_EQ(v.x, c.viewport.x);
  EXPECT_FLOAT_EQ(v.y, c.viewport.y);
  EXPECT_FLOAT_EQ(v.w, c.viewport.w);
  EXPECT_FLOAT_EQ(v.h, c.viewport.h);
  // The canvas is 1080 units wide, so "square" has a scale factor of 607.5 / 1080 = 0.5625.
  EXPECT_FLOAT_EQ(screen.scaleFactor(), c.viewport.w / 1080.0f);
  // The canvas's corners land on the viewport's corners, and back.
  const Vec2 topRight = screen.CanvasToScreen({1080, 1920});
  EXPECT_FLOAT_EQ(topRight.x, v.x + v.w);
  EXPECT_FLOAT_EQ(topRight.y, v.y + v.h);
  // The viewport's corner, not the window's, maps to canvas (0, 0), so the bars have to be
  // subtracted before scaling.
  const Vec2 back = screen.ScreenToCanvas({v.x, v.y});
  EXPECT_NEAR(back.x, 0.0f, 1e-3f);
  EXPECT_NEAR(back.y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Device, DeviceScreen, ::testing::ValuesIn(kViewports),
                         [](const auto& p) { return std::string(p.param.name); });

class DeviceCamera : public WorldTest {
 protected:
  // The world already exists when this body runs, because the base fixture is constructed first.
  // The camera and screen used below are reached through it.
  DeviceCamera() { AddDeviceServices(*world); }
  Camera& camera() { return *Camera::main(*world); }
};

TEST_F(DeviceCamera, ScreenToWorldUsesOneWorldUnitPerHalfScreenHeight) {
  // Doubling the window must not change the world coordinates, so each expected pixel position is
  // scaled with it.
  for (int scale : {1, 2}) {
    world->Service<Screen>().SetSize(1080 * scale, 1920 * scale);
    const float s = static_cast<float>(scale);
    EXPECT_EQ(camera().ScreenToWorld({540 * s, 960 * s}), (Vec2{0, 0}));
    EXPECT_EQ(camera().ScreenToWorld({540 * s, 1920 * s}), (Vec2{0, 1}));
    // Half the height, 960 pixels, is one world unit, so the left edge lies 540 / 960 = 0.5625
    // units from the centre.
    EXPECT_EQ(camera().ScreenToWorld({0, 0}), (Vec2{-0.5625f, -1}));
    // Half a unit is 480 pixels: 540 + 480 = 1020 and 960 + 480 = 1440.
    EXPECT_EQ(camera().WorldToScreen({0.5f, 0.5f}), (Vec2{1020 * s, 1440 * s}));
  }
}

TEST_F(DeviceCamera, MovedAndZoomedCameraShiftsAndScalesTheWorld) {
  camera().SetPosition({2, 1});
  camera().SetOrthographicSize(2);  // twice as much world on screen
  EXPECT_EQ(camera().ScreenToWorld({540, 960}), (Vec2{2, 1}));
  // Half the height now covers two units, so the top edge is at 1 + 2 = 3 around a camera at y =
  // 1.
  EXPECT_EQ(camera().ScreenToWorld({540, 1920}), (Vec2{2, 3}));
  camera().SetOrthographicSize(0);  // refused
  // A size of zero would leave nothing to divide by when converting; the last accepted size stays
  // in force.
  EXPECT_FLOAT_EQ(camera().orthographicSize(), 2.0f);
  const Vec2 round = camera().ScreenToWorld(camera().WorldToScreen({-1.25f, 0.75f}));
  EXPECT_NEAR(round.x, -1.25f, 1e-5f);
  EXPECT_NEAR(round.y, 0.75f, 1e-5f);
}

class DeviceInput : public WorldTest {
 protected:
  DeviceInput() { AddDeviceServices(*world); }
  Input& input() { return world->Service<Input>(); }
};

TEST_F(DeviceInput, QueuedEventsApplyAtTheInputStageAndDownsLastOneFrame) {
  input().PointerDown({10, 20});
  EXPECT_FALSE(input().GetMouseButton(0));  // nothing until the frame runs
  Frames(1);
  EXPECT_TRUE(input().GetMouseButton(0));
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  EXPECT_FALSE(input().GetMouseButton(1));
  // The pointer counts both as mouse button 0 and as one touch.
  EXPECT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().pointerPosition(), (Vec2{10, 20}));
  // No new event is queued for this frame: the button stays held, while the flag for the press
  // itself is cleared.
  Frames(1);
  EXPECT_TRUE(input().GetMouseButton(0));
  EXPECT_FALSE(input().GetMouseButtonDown(0));
  input().PointerUp({30, 40});
  Frames(1);
  EXPECT_FALSE(input().GetMouseButton(0));
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  EXPECT_EQ(input().touchCount(), 0);
  EXPECT_EQ(input().mousePosition(), (Vec2{30, 40}));
}

TEST_F(DeviceInput, ListenersSeeEachEventInOrderWithTheStateAfterIt) {
  std::vector<std::pair<InputEvent::Kind, Vec2>> seen;
  // The position is read from inside the listener, so it shows whether each event has been applied
  // before it is announced. Applying the whole queue first would give (4, 4) four times.
  input().AddListener([&](const InputEvent& e) { seen.emplace_back(e.kind, input().pointerPosition()); });
  input().PointerDown({1, 1});
  input().PointerMove({2, 2});
  input().PointerMove({3, 3});
  input().PointerUp({4, 4});
  Frames(1);
  using K = InputEvent::Kind;
  EXPECT_EQ(seen,
            (std::vector<std::pair<K, Vec2>>{
                {K::PointerDown, {1, 1}}, {K::PointerMove, {2, 2}}, {K::PointerMove, {3, 3}}, {K::PointerUp, {4, 4}}}));
}

TEST_F(DeviceInput, EventsQueuedWhileTheQueueRunsWaitForTheNextFrame) {
  int downs = 0;
  input().AddListener([&](const InputEvent& e) {
    if (e.kind == InputEvent::Kind::KeyDown) {
      ++downs;
      // This queues an event while the queue is being run. It is held back a frame; otherwise the
      // key would be pressed and released at once and GetKey below would be false.
      input().KeyUp(e.key);
    }
  });
  input().KeyDown("Escape");
  Frames(1);
  EXPECT_EQ(downs, 1);
  // Key names are compared without regard to case: "Escape" was queued, and both other spellings
  // find it.
  EXPECT_TRUE(input().GetKey("escape"));
  EXPECT_TRUE(input().GetKeyDown("ESCAPE"));
  Frames(1);
  EXPECT_FALSE(input().GetKey("escape"));
  EXPECT_TRUE(input().GetKeyUp("escape"));
  EXPECT_FALSE(input().GetKeyDown("escape"));
}

TEST_F(DeviceInput, KeyRepeatIsNotAnotherPress) {
  input().KeyDown("space");
  Frames(1);
  input().KeyDown("space");  // the window's auto-repeat
  Frames(1);
  EXPECT_TRUE(input().GetKey("space"));
  // The key was already held, so the second KeyDown does not raise the one-frame flag again.
  EXPECT_FALSE(input().GetKeyDown("space"));
  EXPECT_TRUE(input().anyKey());
}

}  // namespace
}  // namespace engine::testing
