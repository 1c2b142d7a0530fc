/*
 * Steps a test world frame by frame and checks what TweenSystem does to its objects: where they
 * are at a given frame, when a tween completes, and how delays, loops, pausing, killing, time
 * scale and destruction change that. The numbers rest on 60 frames to a second, so 30 frames are
 * half of a one-second tween. A tween made between frames moves with the next frame, while one
 * made during a frame counts from the frame after it. Completions go into one counter in the
 * fixture, which tests with several cases reset for each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tween_system.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class Tweens : public testing::WorldTest {
 protected:
  // The base class has built the world before these initialisers run, and they run in the order
  // written.
  TweenSystem& tweens = TweenSystem::Of(*world);
  GameObject* box = Make("box");
  int completions = 0;
  // The callback holds the fixture and not a copy of the count, so several tweens can add to the
  // same counter.
  std::function<void()> Count() {
    return [this] { ++completions; };
  }
};

void ExpectAt(const GameObject& o, Vec2 want) {
  EXPECT_NEAR(o.position().x, want.x, 1e-4f);
  EXPECT_NEAR(o.position().y, want.y, 1e-4f);
}

// A quarter of the way from (1, 0) to (3, -2) is (1.5, -0.5). The tween must still be active at
// frame 59 and end at frame 60, and the extra 60 frames show that it does not complete again.
TEST_F(Tweens, LinearMoveIsHalfWayAtFrameThirtyAndCompletesOnceAtSixty) {
  box->SetPosition({1.0f, 0.0f});
  auto ref = tweens.MoveTo(*box, {3.0f, -2.0f}, 1.0f).SetEase(Ease::Linear).OnComplete(Count());
  Frames(15);
  ExpectAt(*box, {1.5f, -0.5f});
  Frames(15);
  ExpectAt(*box, {2.0f, -1.0f});
  Frames(29);
  EXPECT_TRUE(ref.IsActive());
  EXPECT_EQ(completions, 0);
  Frames(1);
  // Compared exactly: the last frame must land on the target itself, with no rounding left over
  // from the steps.
  EXPECT_EQ(box->position(), (Vec2{3.0f, -2.0f}));
  EXPECT_FALSE(ref.IsActive());
  EXPECT_EQ(completions, 1);
  Frames(60);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Half way through, 1 - 0.5 * 0.5 gives 0.75, where a linear ease would give 0.5.
TEST_F(Tweens, DefaultEaseIsOutQuad) {
  tweens.MoveTo(*box, {1.0f, 0.0f}, 1.0f);
  Frames(30);
  ExpectAt(*box, {0.75f, 0.0f});
}

// Starts a one-second tween and a one-second wait in the same update.
class Starter : public Component {
 public:
  // Frame numbers at which each one ended; 0 means it has not ended yet.
  std::int64_t tweenDone = 0;
  std::int64_t waitDone = 0;
  void Update() override {
    // Update runs in each frame, but the pair must be started just once and in the same frame.
    if (started_) return;
    started_ = true;
    world().Service<TweenSystem>().MoveTo(gameObject(), {1.0f, 0.0f}, 1.0f).OnComplete([this] {
      tweenDone = world().time().frameCount();
    });
    StartSequence("wait", WaitOne());
  }
  Task WaitOne() {
    co_await Wait(1.0);
    waitDone = world().time().frameCount();
  }

 private:
  bool started_ = false;
};

TEST_F(Tweens, TweenMadeDuringAFrameEndsOnTheSameFrameAsAWaitMadeThen) {
  auto* s = box->AddComponent<Starter>();
  // Both start in frame 1 and last 60 frames, so they end in frame 61. One frame more is run so
  // that a late end shows up as 62 and not as 0.
  Frames(62);
  EXPECT_EQ(s->waitDone, 61);
  EXPECT_EQ(s->tweenDone, 61);
}

// Records where its object is in the late stage.
class LateProbe : public Component {
 public:
  std::vector<float> xs;
  void LateUpdate() override { xs.push_back(gameObject().position().x); }
};

// The parent is moved and scaled, so the child's local and world positions differ and the tween
// must aim in world units. The probe's first sample is already one step along, 1 + 1/30; a tween
// written after the late stage would leave it at 1.
TEST_F(Tweens, WorldPositionIsWrittenBeforeTheLateStageOfTheSameFrame) {
  GameObject* parent = Make("parent");
  parent->SetPosition({1.0f, 1.0f});
  parent->SetLocalScale({2.0f, 2.0f});
  GameObject* child = Make("child", parent);
  auto* probe = child->AddComponent<LateProbe>();
  child->SetPosition({1.0f, 0.0f});
  tweens.MoveTo(*child, {2.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
  Frames(30);
  ASSERT_EQ(probe->xs.size(), 30u);
  EXPECT_NEAR(probe->xs[0], 1.0f + 1.0f / 30.0f, 1e-4f);
  EXPECT_NEAR(probe->xs[14], 1.5f, 1e-4f);
  ExpectAt(*child, {2.0f, 0.0f});
}

// The delay takes 30 frames, and the box is moved to x = 1 during it. Half way through the tween x
// is 1.5, between 1 and 2; a start read when the tween was made would give 1.
TEST_F(Tweens, StartValueIsReadWhenTheDelayIsOver) {
  tweens.MoveTo(*box, {2.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(10);
  box->SetPosition({1.0f, 0.0f});  // moved by someone else while the tween waits
  Frames(20);
  ExpectAt(*box, {1.0f, 0.0f});
  Frames(30);
  ExpectAt(*box, {1.5f, 0.0f});
  Frames(30);
  ExpectAt(*box, {2.0f, 0.0f});
}

TEST_F(Tweens, LoopsPlayTheirCountThenComplete) {
  struct Case {
    LoopType type;
    int count;
    float atOneAndAHalf;  // x after 1.5 s
    float atEnd;          // x when it completed
  };
  for (const Case& c : {Case{LoopType::Restart, 3, 0.5f, 1.0f}, Case{LoopType::Yoyo, 2, 0.5f, 0.0f},
                        Case{LoopType::Yoyo, 3, 0.5f, 1.0f}}) {
    SCOPED_TRACE(::testing::Message() << (c.type == LoopType::Yoyo ? "yoyo " : "restart ") << c.count);
    // The previous case left the box at its own end, and a tween starts from wherever the object
    // is.
    box->SetPosition({0.0f, 0.0f});
    completions = 0;
    auto ref = tweens.MoveTo(*box, {1.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetLoops(c.count, c.type);
    ref.OnComplete(Count());
    Frames(75);
    // After 75 frames the second play is a quarter done: a restart is at 0.25, a yoyo is on its
    // way back at 0.75.
    EXPECT_NEAR(box->position().x, 0.25f * (c.type == LoopType::Yoyo ? 3.0f : 1.0f), 1e-4f);
    Frames(15);
    EXPECT_NEAR(box->position().x, c.atOneAndAHalf, 1e-4f);
    // 75 + 15 + (60 * count - 91) stops one frame short of the end, so the single frame after it
    // must be the one that completes.
    Frames(60 * c.count - 91);
    EXPECT_TRUE(ref.IsActive());
    Frames(1);
    EXPECT_FALSE(ref.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(box->position().x, c.atEnd, 1e-6f);
  }
}

TEST_F(Tweens, EndlessYoyoNeverCompletesUntilKilledWithCompletion) {
  auto ref = tweens.MoveTo(*box, {1.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  ref.OnComplete(Count());
  // 100.25 s divided by 0.5 s is 200.5 plays. An even number of full plays has the box back at its
  // start, so the half play heads for 1.
  Run(100.25);  // 200 plays and a half of the next, which goes forwards
  EXPECT_TRUE(ref.IsPlaying());
  EXPECT_NEAR(box->position().x, 0.5f, 1e-3f);
  Run(0.5);
  EXPECT_NEAR(box->position().x, 0.5f, 1e-3f);  // on its way back now
  // Nine frames are 0.15 s, or 0.3 of a play, which takes the box from 0.5 down to 0.2.
  Frames(9);
  EXPECT_NEAR(box->position().x, 0.2f, 1e-3f);
  EXPECT_EQ(completions, 0);
  // An endless tween has no last play to jump to, so completing it puts the box at the target.
  ref.Kill(true);
  EXPECT_EQ(box->position(), (Vec2{1.0f, 0.0f}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ref.IsActive());
}

TEST_F(Tweens, KillStopsWhereItIsOrJumpsToTheEnd) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "completing" : "not completing");
    box->SetPosition({0.0f, 0.0f});
    completions = 0;
    auto ref = tweens.MoveTo(*box, {1.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete(Count());
    Frames(30);
    ref.Kill(complete);
    EXPECT_FALSE(ref.IsActive());
    EXPECT_NEAR(box->position().x, complete ? 1.0f : 0.5f, 1e-4f);
    EXPECT_EQ(completions, complete ? 1 : 0);
    // Position and count are checked again a second later, because a killed tween must neither
    // move the box nor complete afterwards.
    Frames(60);
    EXPECT_NEAR(box->position().x, complete ? 1.0f : 0.5f, 1e-4f);
    EXPECT_EQ(completions, complete ? 1 : 0);
    ref.Kill(true);  // an ended tween stays ended
    EXPECT_EQ(completions, complete ? 1 : 0);
  }
}

// Killed after 10 of the 60 delay frames, before the start would normally be read. Completing
// needs that start, so the getter has to be called then: without it the setter would get something
// other than 4.
TEST_F(Tweens, KillWithCompletionDuringTheDelayStillReadsTheStart) {
  box->SetPosition({4.0f, 0.0f});
  float seen = 0.0f;
  auto ref = tweens.To(
      *box, [&] { return box->position().x; }, [&](float v) { seen = v; }, 6.0f, 1.0f);
  ref.SetDelay(1.0f).SetLoops(2, LoopType::Yoyo);
  Frames(10);
  ref.Kill(true);
  EXPECT_EQ(seen, 4.0f);  // a yoyo of two plays ends where it began
}

// PauseAll holds the tweens that exist when it is called. One started later plays on, as a popup
// over a paused game needs. ResumeAll does not wake a tween that was also paused by hand; that
// takes its own Play.
TEST_F(Tweens, PauseAllHoldsEveryTweenThereIsAndResumeAllLiftsOnlyThat) {
  GameObject* other = Make("other");
  GameObject* popup = Make("popup");
  auto game = tweens.MoveTo(*box, {1.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  auto byHand = tweens.MoveTo(*other, {1.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  Frames(30);
  byHand.Pause();
  tweens.PauseAll();
  auto shown = tweens.ScaleTo(*popup, 2.0f, 0.5f).SetEase(Ease::Linear);
  EXPECT_FALSE(game.IsPlaying());
  EXPECT_TRUE(shown.IsPlaying());
  Frames(30);
  ExpectAt(*box, {0.5f, 0.0f});
  EXPECT_EQ(popup->localScale(), (Vec2{2.0f, 2.0f}));
  tweens.ResumeAll();
  EXPECT_TRUE(game.IsPlaying());
  EXPECT_FALSE(byHand.IsPlaying());
  // The paused half second was not counted, so the box still needs its remaining 30 frames.
  Frames(30);
  ExpectAt(*box, {1.0f, 0.0f});
  ExpectAt(*other, {0.5f, 0.0f});
  byHand.Play();
  Frames(30);
  ExpectAt(*other, {1.0f, 0.0f});
}

// With the scale at 0 the scaled tween stays exactly where it was, while the unscaled one
// finishes. At 0.5, 60 frames add only half a second, which brings the box to 0.5.
TEST_F(Tweens, TimeScaleZeroStopsScaledTweensAndNotUnscaledOnes) {
  GameObject* popup = Make("popup");
  auto scaled = tweens.MoveTo(*box, {1.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  auto unscaled = tweens.MoveTo(*popup, {1.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetUnscaled();
  world->time().SetTimeScale(0.0f);
  Frames(60);
  EXPECT_EQ(box->position().x, 0.0f);
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_FALSE(unscaled.IsActive());
  ExpectAt(*popup, {1.0f, 0.0f});
  world->time().SetTimeScale(0.5f);
  Frames(60);
  ExpectAt(*box, {0.5f, 0.0f});
}

TEST_F(Tweens, DestroyingTheTargetKillsItsTweensWithoutCallbacks) {
  GameObject* child = Make("child", box);
  float value = 0.0f;
  auto move = tweens.MoveTo(*child, {1.0f, 0.0f}, 1.0f).OnComplete(Count());
  // The getter and setter touch only a local float, so the box given first is what ties this tween
  // to an object's life.
  auto bound = tweens
                   .To(
                       *box, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                   .OnComplete(Count());
  Frames(10);
  const float before = value;
  // Destroying the box takes its child along, so both tweens lose their target. They end without a
  // last write and without completing.
  world->Destroy(box);
  Frames(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(bound.IsActive());
  EXPECT_EQ(value, before);  // not written once Destroy was called
  Frames(60);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweens, PathMovesAtOneSpeedThroughItsCorners) {
  box->SetPosition({0.0f, 0.0f});
  // Three units along x, then one up: at a constant speed the corner comes at 3 of 4 seconds.
  auto ref = tweens.PathTo(*box, {{3.0f, 0.0f}, {3.0f, 1.0f}}, 4.0f).SetEase(Ease::Linear).OnComplete(Count());
  // The path is 4 units long and takes 4 s, so one second covers one unit. Sharing the time
  // equally between the two legs would reach the corner at 2 s.
  Run(1.0);
  ExpectAt(*box, {1.0f, 0.0f});
  Run(2.0);
  ExpectAt(*box, {3.0f, 0.0f});
  Run(0.5);
  ExpectAt(*box, {3.0f, 0.5f});
  Run(0.5);
  ExpectAt(*box, {3.0f, 1.0f});
  EXPECT_EQ(completions, 1);
}

// The first point is where the box already stands and the last one repeats its neighbour. Such
// legs have no length and must take no time, so half way is still x = 1.
TEST_F(Tweens, PathSkipsRepeatedPointsAndHandlesNoPoints) {
  auto ref = tweens.PathTo(*box, {{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 0.0f}}, 1.0f).SetEase(Ease::Linear);
  Frames(30);
  ExpectAt(*box, {1.0f, 0.0f});
  Frames(30);
  ExpectAt(*box, {2.0f, 0.0f});
  // With no points the box stays put, but the tween still lasts its duration and completes.
  tweens.PathTo(*box, {}, 0.5f).OnComplete(Count());
  Frames(30);
  ExpectAt(*box, {2.0f, 0.0f});
  EXPECT_EQ(completions, 1);
}

// The callback runs while the system is advancing its tweens, and it both ends one and adds one.
// The new tween must not move within the same frame: the box is still at (1, 0) after frame 30,
// and the next 30 frames carry it to (1, 1).
TEST_F(Tweens, CompletionCallbackMayStartAndKillTweens) {
  GameObject* other = Make("other");
  TweenRef victim = tweens.MoveTo(*other, {5.0f, 0.0f}, 2.0f).OnComplete(Count());
  TweenRef next;
  tweens.MoveTo(*box, {1.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    victim.Kill();
    next = tweens.MoveTo(*box, {1.0f, 1.0f}, 0.5f).SetEase(Ease::Linear).OnComplete(Count());
  });
  Frames(30);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_TRUE(next.IsActive());
  ExpectAt(*box, {1.0f, 0.0f});
  Frames(30);
  ExpectAt(*box, {1.0f, 1.0f});
  EXPECT_EQ(completions, 1);  // next's, not the victim's
}

// Both tweens are due at frame 30. The first one's callback kills the second before its turn, so
// the second must not complete even though its time was up.
TEST_F(Tweens, KillAllFromACallbackEndsTheRestOfTheFrame) {
  GameObject* other = Make("other");
  tweens.MoveTo(*box, {1.0f, 0.0f}, 0.5f).OnComplete([&] { tweens.KillAll(); });
  auto later = tweens.MoveTo(*other, {1.0f, 0.0f}, 0.5f).OnComplete(Count());  // due the same frame
  Frames(30);
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweens, SnappingWritesWholeUnits) {
  Vec2 anchored{0.0f, 0.0f};
  tweens
      .To(
          *box, [&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2{100.0f, -40.0f}, 1.0f)
      .SetEase(Ease::Linear)
      .SetSnapping();
  // The getter returns the already rounded value, so progress must come from the start and the
  // elapsed time. Working on from the last rounded value would let the rounding add up.
  for (int f = 1; f <= 60; ++f) {
    Frames(1);
    ASSERT_EQ(anchored.x, std::round(anchored.x)) << "frame " << f;
    ASSERT_EQ(anchored.y, std::round(anchored.y)) << "frame " << f;
    if (f == 7) {
      EXPECT_EQ(anchored, (Vec2{12.0f, -5.0f}));  // 11.67, -4.67
    }
  }
  EXPECT_EQ(anchored, (Vec2{100.0f, -40.0f}));
}

// Three tweens share one object and must not overwrite each other. With the parent at x = 10,
// MoveTo aims at a world position, while LocalMoveTo sets the position relative to the parent.
TEST_F(Tweens, EachTransformTweenDrivesItsOwnPart) {
  GameObject* parent = Make("parent");
  parent->SetPosition({10.0f, 0.0f});
  GameObject* o = Make("o", parent);
  tweens.MoveTo(*o, {1.0f, 2.0f}, 0.5f);
  tweens.ScaleTo(*o, {3.0f, 4.0f}, 0.5f);
  tweens.RotateTo(*o, 90.0f, 0.5f);
  Frames(30);
  ExpectAt(*o, {1.0f, 2.0f});
  EXPECT_EQ(o->localScale(), (Vec2{3.0f, 4.0f}));
  EXPECT_EQ(o->localRotation(), 90.0f);
  tweens.LocalMoveTo(*o, {1.0f, 0.0f}, 0.5f);
  Frames(30);
  EXPECT_EQ(o->localPosition(), (Vec2{1.0f, 0.0f}));
}

// Unlike destruction, this does not reach the children. It returns how many tweens it ended, and
// passing true sends both to their ends and runs their callbacks.
TEST_F(Tweens, KillTweensOfTouchesOnlyThatObject) {
  GameObject* child = Make("child", box);
  tweens.MoveTo(*box, {1.0f, 0.0f}, 1.0f).OnComplete(Count());
  tweens.ScaleTo(*box, 2.0f, 1.0f).OnComplete(Count());
  auto kept = tweens.MoveTo(*child, {1.0f, 0.0f}, 1.0f);
  EXPECT_EQ(tweens.KillTweensOf(*box, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(box->localScale(), (Vec2{2.0f, 2.0f}));
  EXPECT_TRUE(kept.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(Tweens, FreeHelpersUseTheWorldsOneSystem) {
  World fresh;
  GameObject* o = fresh.CreateObject("o");
  // The helper finds the system through the object's world, so this tween lands in the fresh world
  // and not in the fixture's.
  auto ref = tween::MoveTo(*o, {1.0f, 0.0f}, 0.5f);
  EXPECT_EQ(&TweenSystem::Of(fresh), fresh.FindService<TweenSystem>());
  EXPECT_EQ(fresh.Service<TweenSystem>().ActiveCount(), 1u);
  fresh.RunFor(0.5);
  EXPECT_FALSE(ref.IsActive());
  ExpectAt(*o, {1.0f, 0.0f});
  // An object built on its own belongs to no world, so no system could run its tween and the
  // helper throws.
  GameObject loose("loose");
  EXPECT_THROW(tween::MoveTo(loose, {1.0f, 0.0f}, 1.0f), std::logic_error);
}

// An endless yoyo of zero length would fit any number of plays into one frame. It must instead end
// on its first frame, at the target, and complete once.
TEST_F(Tweens, ZeroDurationCompletesOnItsFirstFrame) {
  auto ref = tweens.MoveTo(*box, {1.0f, 0.0f}, 0.0f).SetLoops(-1, LoopType::Yoyo).OnComplete(Count());
  Frames(1);
  ExpectAt(*box, {1.0f, 0.0f});
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace engine
