/*
 * Runs SkeletonView inside a test world and checks what it plays frame by frame. SetAnimation puts
 * an entry on a track, a world frame advances the entries and applies them to the skeleton's pose,
 * and the tests read that pose back through the fixture. When a track is replaced, the old entry
 * plays on beneath the new one until the mix ends. Later tests look at the other outputs: trace
 * events, log lines and draw commands.
 */
#include <gtest/gtest.h>

#include "engine/anim/skeleton_view.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_collection.h"
#include "tests/engine/anim/anim_fixtures.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

// At 60 frames a second, 12 frames make 0.2 s and 30 make 0.5 s; the frame counts below rest on
// this.
constexpr double kFrame = 1.0 / 60.0;

class AnimView : public testing::WorldTest {
 protected:
  AnimView() {
    hero = Make("Hero");
    view = hero->AddComponent<SkeletonView>();
    view->SetSkeletonData(testing::TinySkeleton());
    Frames(1);
  }
  float ArmX() const { return view->skeleton()->pose().bones[1].position.x; }
  float ArmRotation() const { return view->skeleton()->pose().bones[1].rotation; }
  const SlotPose& Face() const { return view->skeleton()->pose().slots[1]; }
  // Gives an empty string when the slot shows nothing, which is how "hide" is checked.
  std::string FaceAttachment() const {
    const AttachmentData* a = view->skeleton()->CurrentAttachment(1);
    return a ? a->name : "";
  }

  GameObject* hero = nullptr;
  SkeletonView* view = nullptr;
};

TEST_F(AnimView, ReplacingATrackCrossFadesOverTheDefaultMix) {
  view->defaultMix = 0.2f;  // 12 frames
  view->SetAnimation(0, "right", true);
  // Nothing was on the track before, so "right" counts fully at once despite the mix time.
  Frames(5);
  EXPECT_FLOAT_EQ(ArmX(), 150.0f);
  const Handle<TrackEntry> left = view->SetAnimation(0, "left", true);
  ASSERT_TRUE(left);
  EXPECT_FLOAT_EQ(left->mixDuration, 0.2f);
  // {frames after the replacement, arm x}: (1 - w) * 150 + w * 50 with w = frames / 12.
  const std::pair<int, float> expected[] = {{1, 141.667f}, {3, 125.0f}, {6, 100.0f},
                                            {9, 75.0f},    {12, 50.0f}, {14, 50.0f}};
  int done = 0;
  for (const auto& [frames, x] : expected) {
    // The table counts from the replacement, so only the difference is run: 1 frame, then 2, then
    // 3.
    Frames(frames - done);
    done = frames;
    EXPECT_NEAR(ArmX(), x, 0.01f) << frames << " frames into the mix";
  }
  EXPECT_EQ(left->mixingFrom(), nullptr) << "the old entry goes once the mix is over";
  EXPECT_EQ(view->CurrentAnimation(0), "left");
}

TEST_F(AnimView, AValueOnlyTheOldAnimationKeysEasesBackToTheSetupPose) {
  view->defaultMix = 0.2f;
  view->SetAnimation(0, "spin", false);
  Frames(30);
  EXPECT_NEAR(ArmRotation(), 90.0f + 45.0f, 1e-3f);
  view->SetAnimation(0, "right", false);
  Frames(6);  // half way: spin is at 0.6 s (54 degrees) and still playing beneath
  // "right" does not key rotation, so the value fades from spin's towards the setup 90: 90 + 27 =
  // 117. The other way round, x rises from the setup 100 because "spin" does not key it.
  EXPECT_NEAR(ArmRotation(), 90.0f + 0.5f * 54.0f, 0.01f);
  EXPECT_NEAR(ArmX(), 100.0f + 0.5f * 50.0f, 0.01f);
  Frames(6);
  EXPECT_NEAR(ArmRotation(), 90.0f, 1e-3f);
  EXPECT_NEAR(ArmX(), 150.0f, 1e-3f);
}

TEST_F(AnimView, AZeroMixSwitchesAtOnceAndAnEntryKeepsTheMixItWasGiven) {
  view->SetAnimation(0, "right", true);
  Frames(2);
  view->defaultMix = 0.0f;
  view->SetAnimation(0, "left", true);
  Frames(1);
  EXPECT_FLOAT_EQ(ArmX(), 50.0f);

  // An entry takes defaultMix when it is set, and its own mixDuration counts from then on. With
  // 0.5 s still in force, one frame would move the arm only from 50 to about 53.3.
  view->defaultMix = 0.5f;
  const Handle<TrackEntry> right = view->SetAnimation(0, "right", true);
  right->mixDuration = 0.0f;  // taken back right after setting, as a caller may
  Frames(1);
  EXPECT_FLOAT_EQ(ArmX(), 150.0f);
}

TEST_F(AnimView, AnAnimationReplacedBeforeItShowedIsNotFadedFrom) {
  view->defaultMix = 0.2f;
  view->SetAnimation(0, "right", true);
  Frames(20);
  view->SetAnimation(0, "left", true);
  // No frame runs between the two calls, so "left" was never applied and "move" has to fade from
  // the entry before it.
  const Handle<TrackEntry> move = view->SetAnimation(0, "move", true);
  ASSERT_NE(move->mixingFrom(), nullptr);
  EXPECT_EQ(move->mixingFrom()->name(), "right") << "left never reached the screen";
}

// "move" carries the arm 100 in 1 s. After 90 frames, 1.5 s, a loop is half way through its second
// pass at 50 with one completion, while a single run holds 100.
struct EndCase {
  bool loop;
  int frames;
  float armOffset;
  int completions;
};

void PrintTo(const EndCase& c, std::ostream* os) {
  *os << (c.loop ? "looping" : "once") << ", " << c.frames << " frames";
}

// AnimView is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AnimViewEnd : public AnimView, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AnimViewEnd, LoopingStartsOverAndOnceHoldsTheLastFrame) {
  const EndCase c = GetParam();
  int completions = 0;
  const Handle<TrackEntry> e = view->SetAnimation(0, "move", c.loop);
  e->onComplete = [&] { ++completions; };
  Frames(c.frames);
  EXPECT_NEAR(ArmX(), 100.0f + c.armOffset, 0.01f);
  // Track time is not wrapped when looping: after 150 frames it is 2.5 s, not 0.5 s.
  EXPECT_NEAR(view->TrackTime(0), c.frames * kFrame, 1e-4);
  EXPECT_EQ(completions, c.completions);
  EXPECT_EQ(e->IsComplete(), c.completions > 0);
}

INSTANTIATE_TEST_SUITE_P(Anim, AnimViewEnd,
                         ::testing::Values(EndCase{false, 30, 50.0f, 0}, EndCase{false, 90, 100.0f, 1},
                                           EndCase{false, 150, 100.0f, 1}, EndCase{true, 30, 50.0f, 0},
                                           EndCase{true, 90, 50.0f, 1}, EndCase{true, 150, 50.0f, 2}),
                         [](const auto& p) {
                           return std::string(p.param.loop ? "loop" : "once") + std::to_string(p.param.frames);
                         });

TEST_F(AnimView, ACompletionMayReplaceItsOwnTrack) {
  const Handle<TrackEntry> once = view->SetAnimation(0, "move", false);
  // The callback swaps out the entry it belongs to while that entry is being advanced, so the
  // entry has to stay alive until the callback returns.
  once->onComplete = [&] { view->SetAnimation(0, "right", true); };
  Frames(60);
  EXPECT_EQ(view->CurrentAnimation(0), "right");
  Frames(12);
  EXPECT_FALSE(once) << "the replaced entry is gone once its mix is over";
}

TEST_F(AnimView, ClearingHoldsThePoseAndTheSetupPoseResetsIt) {
  view->SetAnimation(0, "right", true);
  view->SetAnimation(1, "blink", true);
  Frames(3);
  // Drops the two events from setting the animations, so that only the clears are counted, one for
  // each track.
  world->trace().ClearRecorded();
  view->ClearTracks();
  const auto clears = world->trace().Of("anim");
  ASSERT_EQ(clears.size(), 2u);
  EXPECT_EQ(clears[1]["track"], 1);
  EXPECT_EQ(clears[1]["name"], "");
  EXPECT_EQ(view->CurrentAnimation(0), "");

  Frames(5);
  EXPECT_FLOAT_EQ(ArmX(), 150.0f) << "nothing plays, nothing moves";
  EXPECT_EQ(FaceAttachment(), "closed");
  view->SetToSetupPose();
  EXPECT_FLOAT_EQ(ArmX(), 100.0f);
  EXPECT_EQ(FaceAttachment(), "open");
  EXPECT_FLOAT_EQ(view->skeleton()->BonePosition(2).y, 50.0f) << "world transforms follow at once";

  // Nothing is left to fade from.
  view->defaultMix = 0.2f;
  view->SetAnimation(0, "left", true);
  Frames(1);
  EXPECT_FLOAT_EQ(ArmX(), 50.0f);
}

TEST_F(AnimView, AHigherTrackIsAppliedOverALowerOne) {
  view->defaultMix = 0.0f;
  view->SetAnimation(0, "move", true);
  view->SetAnimation(1, "right", true);
  Frames(30);
  EXPECT_FLOAT_EQ(ArmX(), 150.0f);
  view->ClearTrack(1);
  Frames(1);
  // "move" kept running under track 1, so after 31 frames it gives 151.67 instead of starting
  // again.
  EXPECT_NEAR(ArmX(), 100.0f + 100.0f * 31.0f / 60.0f, 0.01f);
}

TEST_F(AnimView, AttachmentAndColourKeys) {
  view->SetAnimation(0, "blink", false);
  // At 0.25 s the colour is blended between keys, while the attachment is held from the last key
  // passed.
  Frames(15);
  EXPECT_EQ(FaceAttachment(), "closed");
  EXPECT_NEAR(Face().color.a, 0.75f, 1e-3f);
  EXPECT_NEAR(Face().color.r, 0.75f, 1e-3f);
  Frames(30);
  EXPECT_EQ(FaceAttachment(), "open");
  EXPECT_NEAR(Face().color.g, 0.25f, 1e-3f);

  view->SetAnimation(0, "hide", false);
  Frames(1);
  EXPECT_EQ(FaceAttachment(), "");
}

TEST_F(AnimView, AttachmentsSwitchAtTheStartOfACrossFade) {
  view->defaultMix = 0.2f;
  view->SetAnimation(0, "right", true);
  Frames(5);
  view->SetAnimation(0, "blink", true);
  // Attachments cannot be blended, so the new one applies from the first frame. The arm is only a
  // twelfth of the way back to 100, at about 145.8.
  Frames(1);
  EXPECT_EQ(FaceAttachment(), "closed");
  EXPECT_GT(ArmX(), 140.0f) << "while the bones still fade";
}

TEST_F(AnimView, TrackTimeRunsInGameTimeTimesTheViewsSpeed) {
  view->SetAnimation(0, "move", true);
  Frames(30);
  EXPECT_NEAR(view->TrackTime(0), 0.5, 1e-4);
  view->timeScale = 0.5f;
  Frames(30);
  EXPECT_NEAR(view->TrackTime(0), 0.75, 1e-4);
  world->time().SetTimeScale(0.0f);
  Frames(30);
  EXPECT_NEAR(view->TrackTime(0), 0.75, 1e-4);
  // Game time runs again before the object is switched off, so inactivity alone must stop the
  // track.
  world->time().SetTimeScale(1.0f);
  hero->SetActive(false);
  Frames(30);
  EXPECT_NEAR(view->TrackTime(0), 0.75, 1e-4) << "an inactive view holds still";
}

TEST_F(AnimView, AnAnimationSetInASequenceShowsItsFirstFrameThatFrame) {
  struct Director : Component {
    SkeletonView* view = nullptr;
    // Sets the animation from a coroutine during the frame. The view must show time 0 in that
    // frame and start counting in the next, so 6 further frames give 0.1 s and an arm at 110.
    Task Run() {
      co_await NextFrame();
      view->SetAnimation(0, "move", false);
    }
  };
  auto* d = hero->AddComponent<Director>();
  d->view = view;
  d->StartSequence("run", d->Run());
  Frames(1);
  EXPECT_EQ(view->CurrentAnimation(0), "move");
  EXPECT_FLOAT_EQ(view->TrackTime(0), 0.0f);
  Frames(6);
  EXPECT_NEAR(view->TrackTime(0), 6 * kFrame, 1e-4);
  EXPECT_NEAR(ArmX(), 110.0f, 0.01f);
}

TEST_F(AnimView, SettingEmitsTheTraceAndAnUnknownNameChangesNothing) {
  view->SetAnimation(2, "right", true);
  const auto events = world->trace().Of("anim");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["path"], "Hero");
  EXPECT_EQ(events[0]["track"], 2);
  EXPECT_EQ(events[0]["name"], "right");
  EXPECT_EQ(events[0]["loop"], true);

  log::Capture log;
  // An unknown name gives an empty handle and a log line naming it, leaves the track playing and
  // records no trace event; Duration answers 0 for it.
  EXPECT_FALSE(view->SetAnimation(2, "dance", false));
  EXPECT_TRUE(log.Contains("dance"));
  EXPECT_EQ(view->CurrentAnimation(2), "right");
  EXPECT_EQ(world->trace().Of("anim").size(), 1u);
  EXPECT_FALSE(view->HasAnimation("dance"));
  EXPECT_FLOAT_EQ(view->Duration("hide"), 0.5f);
  EXPECT_FLOAT_EQ(view->Duration("dance"), 0.0f);
}

TEST_F(AnimView, DrawsItsSlotsInDrawOrderInCanvasPoints) {
  DrawContext context;
  context.toCanvas = Affine2::Translate({540.0f, 960.0f});
  view->tint = {1.0f, 0.5f, 1.0f, 1.0f};
  view->color.a = 0.5f;
  DrawList list;
  view->Draw(list, context);
  ASSERT_EQ(list.commands.size(), 2u);
  const DrawCommand& arm = list.commands[0];
  EXPECT_EQ(arm.kind, DrawCommand::Kind::Sprite);
  EXPECT_EQ(arm.sprite, "Tiny/arm");
  // The arm bone stands at (100, 0) turned 90 degrees; its picture is centred 25 along it.
  EXPECT_NEAR(arm.center.x, 640.0f, 1e-3f);
  EXPECT_NEAR(arm.center.y, 985.0f, 1e-3f);
  EXPECT_NEAR(arm.size.x, 50.0f, 1e-3f);
  EXPECT_NEAR(arm.size.y, 10.0f, 1e-3f);
  EXPECT_NEAR(arm.rotation, 90.0f, 1e-3f);
  EXPECT_EQ(arm.color, (Color{1.0f, 0.5f, 1.0f, 0.5f}));
  EXPECT_EQ(list.commands[1].sprite, "Tiny/open");

  view->flipX = true;
  // No frame runs here, so this call is what carries flipX into the world transforms.
  view->SetToSetupPose();
  list.Clear();
  view->Draw(list, context);
  const DrawCommand& mirrored = list.commands[0];
  EXPECT_NEAR(mirrored.center.x, 440.0f, 1e-3f);
  // Mirrored, then turned: the renderer's order for a quad of negative width.
  EXPECT_NEAR(mirrored.size.x, -50.0f, 1e-3f);
  EXPECT_NEAR(mirrored.rotation, -90.0f, 1e-3f);
}

TEST_F(AnimView, OnACanvasItDrawsWhereTheCanvasPutsIt) {
  GameObject* canvas = Make("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* placed = Make("Placed", canvas);
  placed->SetLocalPosition({-100.0f, -200.0f});
  placed->AddComponent<SkeletonView>()->SetSkeletonData(testing::TinySkeleton());
  Frames(1);
  DrawList list;
  CollectDrawList(*world, list);
  ASSERT_EQ(list.commands.size(), 2u) << "the view off the canvas is not drawn";
  EXPECT_NEAR(list.commands[0].center.x, 540.0f - 100.0f + 100.0f, 1e-2f);
  // The canvas offset, the object's position and the arm's place in the skeleton add up: 960 - 200
  // + 25 = 785.
  EXPECT_NEAR(list.commands[0].center.y, 960.0f - 200.0f + 25.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
