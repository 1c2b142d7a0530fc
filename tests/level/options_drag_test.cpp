// The options bar's buttons, tool dragging and the spinner.
#include <gtest/gtest.h>

#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_space.h"
#include "frame/KeyController.h"
#include "frame/SoundController.h"
#include "level/Drag.h"
#include "level/ItemOptionUI.h"
#include "level/Rotator.h"
#include "tests/level/level_fixture.h"

namespace game::testing {
namespace {

using engine::Json;
using engine::Vec2;

// Fills all fifteen level slots with the same test prefab, so that an index from 0 to 14 enters
// the same level. It then presses start, waits half a second and clears the trace, so a test
// counts only the events it causes itself.
class Options : public LevelTest {
 protected:
  void Enter(int level = 0) {
    WriteTestLevel();
    SetLevelNames(std::vector<std::string>(15, "TestLevel"));
    EnterLevelScene(level);
    Tap("StartPopup/btnStart");
    Run(0.5);
    world->trace().ClearRecorded();
  }
};

// With the current step at 2, options 0 and 1 carry the tick, option 2 has neither mark and
// options 3 and 4 are locked. Step 5 is past the last option, so all five are ticked and none is
// locked.
TEST_F(Options, EachOptionShowsDoneDueOrLockedForTheCurrentStep) {
  Enter();
  for (int c : {0, 2, 5}) {
    SetPref(KeyController::CURRENT_STEP, c);
    for (int i = 0; i < 5; ++i) {
      option(i)->SetupUI();
      EXPECT_EQ(option(i)->bgLock->activeSelf(), i > c) << "step " << c << " option " << i;
      EXPECT_EQ(option(i)->tick->activeSelf(), i < c) << "step " << c << " option " << i;
    }
  }
}

TEST_F(Options, TappingTheDueOptionHidesTheBarNextFrameAndStartsItsStepOnce) {
  Enter();
  SetPref(KeyController::CURRENT_STEP, 2);
  Tap("ItemOptionUI2");
  // The stored step counts from zero and the DoStep methods from one, so step 2 runs DoStep3.
  EXPECT_EQ(level()->calls, std::vector<int>{3});
  EXPECT_TRUE(Events("animator", {{"state", "Hide"}}).empty());
  Frames(1);
  const auto sound = Events("sound", {{"op", "oneshot"}, {"clip", "btnStep"}, {"vol", 1.0}});
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_EQ(Events("ad", {{"op", "ShowInterstitial"}, {"placement", ""}, {"ignoreCapping", false}}).size(), 1u);
  const auto hide = Events("animator", {{"state", "Hide"}});
  ASSERT_EQ(hide.size(), 1u);
  EXPECT_EQ(hide.front()["path"], "GameCanvas/GameplayController/TestLevel/options");
  // The recorded frame numbers must differ by exactly one: the sound plays in the frame of the
  // tap, the bar hides in the next.
  EXPECT_EQ(hide.front()["f"].get<int>(), sound.front()["f"].get<int>() + 1);
  EXPECT_TRUE(option(2)->canClick);
}

TEST_F(Options, LockedAndDoneOptionsIgnoreTaps) {
  Enter();
  SetPref(KeyController::CURRENT_STEP, 2);
  // Calls the handler directly, so the refusal has to come from the option itself and not from
  // something covering the button.
  for (int i : {0, 1, 3, 4}) option(i)->OnClickItem();
  EXPECT_TRUE(level()->calls.empty());
  EXPECT_TRUE(Events("sound").empty());
  EXPECT_TRUE(Events("ad").empty());
}

TEST_F(Options, EveryOptionStartsItsOwnStepSlot) {
  Enter();
  for (int i = 0; i < 5; ++i) {
    SetPref(KeyController::CURRENT_STEP, i);
    option(i)->OnClickItem();
    EXPECT_EQ(level()->calls.back(), i + 1);
  }
  // The check on the last entry would miss a tap that started two steps; the total of five catches
  // it.
  EXPECT_EQ(level()->calls.size(), 5u);
}

class Dragging : public Options {
 protected:
  engine::GameObject* tool() { return Find("TestLevel/tool"); }
  Drag* drag() { return tool()->GetComponent<Drag>(); }
  Vec2 Anchored() { return tool()->GetComponent<engine::RectTransform>()->anchoredPosition(); }
  engine::Input& input() { return world->Service<engine::Input>(); }
  // Presses on the tool and moves the pointer by `by` screen pixels in `steps` moves, one a frame.
  void DragBy(Vec2 by, int steps = 10) {
    // The pointer's path is worked out from this one point and never follows the tool, so it runs
    // on to the full distance even where the tool is held back. The pointer stays down at the end:
    // a test that drags again must call Release first.
    Vec2 p = engine::ScreenCenterOf(*tool());
    input().PointerDown(p);
    Frames(1);
    for (int i = 0; i < steps; ++i) {
      // A move of {300, 3000} in ten steps is {30, 300} a frame.
      p += by / static_cast<float>(steps);
      input().PointerMove(p);
      Frames(1);
    }
  }
  void Release() {
    input().PointerUp(engine::ScreenCenterOf(*tool()));
    Frames(1);
  }
};

TEST_F(Dragging, TheToolStopsTwoHundredUnitsFromTheTopAndBottomEdges) {
  Enter();
  DragBy({300, 3000});
  // Half of a canvas 1920 units high is 960, less the margin of 200 gives 760.
  EXPECT_FLOAT_EQ(Anchored().y, 760.0f);
  EXPECT_NEAR(Anchored().x, 300.0f, 0.01f) << "sideways is not clamped";
  Release();
  // Gives the tool time to glide home, so the second drag starts from rest.
  Run(0.5);
  DragBy({0, -3000});
  EXPECT_FLOAT_EQ(Anchored().y, -760.0f);
}

struct ScaleCase {
  int width, height;
  float expectedUnits;
};

class DragScale : public Dragging, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DragScale, AFingerMovementIsDividedByTheCanvasScaleFactor) {
  const auto c = GetParam();
  // The size is set before the scene is built. At 2160 by 3840 the scale factor is 2, so 100
  // pixels become 50 units.
  world->Service<engine::Screen>().SetSize(c.width, c.height);
  Enter();
  const float before = Anchored().x;
  DragBy({100, 0});
  EXPECT_NEAR(Anchored().x - before, c.expectedUnits, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, DragScale,
                         ::testing::Values(ScaleCase{1080, 1920, 100.0f}, ScaleCase{2160, 3840, 50.0f}));

TEST_F(Dragging, AReleasedToolGlidesBackInAFifthOfASecondAndItsLoopStopsThen) {
  Enter();
  const Vec2 origin = drag()->originPos;
  EXPECT_EQ(origin, tool()->position());
  DragBy({0, 400});
  auto* sound = SoundController::Instance();
  sound->PlayLoop(clips->Find("loopTool"));
  world->trace().ClearRecorded();
  // Taken before Release, which runs a frame of its own; the tolerance of two frames below covers
  // that.
  const double released = Now();
  Release();
  Run(0.1);
  EXPECT_GT(Distance(tool()->position(), origin), 0.01f) << "still on its way";
  EXPECT_TRUE(Events("sound", {{"op", "stop"}}).empty());
  Run(0.15);
  EXPECT_LT(Distance(tool()->position(), origin), 1e-5f);
  const auto stop = TimeOf("sound", {{"op", "stop"}, {"clip", "loopTool"}});
  ASSERT_TRUE(stop);
  EXPECT_NEAR(*stop - released, 0.2, 2.0 / 60.0);
}

TEST_F(Dragging, PressingTheToolHidesItsHand) {
  Enter();
  EXPECT_TRUE(drag()->hand->activeSelf());
  DragBy({0, 10}, 1);
  EXPECT_FALSE(drag()->hand->activeSelf());
}

TEST_F(Dragging, InALevelPassedBeforeTheHandIsHiddenFromTheStart) {
  // The pass mark is stored before the level is entered, because the hand must already be hidden
  // without a press.
  SetPref("pass_level3", 1);
  Enter(3);
  EXPECT_FALSE(drag()->hand->activeSelf());
}

TEST_F(Options, ARotatorTurnsAtItsSpeedInGameTime) {
  auto* o = world->CreateObject("spinner");
  o->AddComponent<Rotator>()->rotationSpeed = 90.0f;
  Run(1.0);
  // One frame at 90 degrees a second is 1.5 degrees, which is the tolerance.
  EXPECT_NEAR(o->localRotation(), 90.0f, 90.0f / 60.0f);
  world->time().SetTimeScale(0.0f);
  const float held = o->localRotation();
  Run(0.5);
  EXPECT_FLOAT_EQ(o->localRotation(), held);
}

}  // namespace
}  // namespace game::testing
