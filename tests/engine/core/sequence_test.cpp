/*
 * Checks when coroutine sequences run, wait, resume and end, by frame number. A Stepper component
 * supplies the sequences; the tests start them, step the world and compare the frames it noted in
 * its list. At 60 frames per second a wait of s seconds should end s * 60 frames later. A sequence
 * belongs to its component, so deactivating or destroying the object ends it, and a failure in one
 * leaves the others running.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

using testing::WorldTest;

// A component whose sequences write the frame number at each step into a list.
class Stepper : public Component {
 public:
  std::vector<std::int64_t> marks;
  bool reachedEnd = false;
  std::int64_t Frame() const { return world().time().frameCount(); }

  Task WaitGame(double s) {
    marks.push_back(Frame());
    co_await Wait(s);
    marks.push_back(Frame());
    reachedEnd = true;
  }
  Task WaitReal(double s) {
    co_await WaitRealtime(s);
    marks.push_back(Frame());
  }
  Task Inner() {
    co_await Wait(0.5);
    marks.push_back(Frame());
  }
  Task Outer() {
    // Each Inner waits half a second, so the second one starts in the frame where the first ends,
    // and no frame is lost between them.
    co_await Inner();
    co_await Inner();
    reachedEnd = true;
  }
  Task Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Task NextFrames() {
    co_await Wait(0);
    marks.push_back(Frame());
    co_await NextFrame();
    marks.push_back(Frame());
  }
  Task EndFrame(std::vector<std::string>* order) {
    co_await EndOfFrame();
    order->push_back("end-of-frame");
  }
  Task WaitFlag(const bool* flag) {
    // The lambda holds the pointer, not the value, so each check sees what the test has since
    // written to the flag.
    co_await Until([flag] { return *flag; });
    marks.push_back(Frame());
  }
  Task SelfDeactivate() {
    gameObject().SetActive(false);
    marks.push_back(Frame());  // runs on: the sequence ends at its next wait
    co_await NextFrame();
    reachedEnd = true;
  }
};

using Sequences = WorldTest;

TEST_F(Sequences, StartRunsToTheFirstWaitAtOnce) {
  auto* s = Make("o")->AddComponent<Stepper>();
  s->StartSequence("IE_Test", s->WaitGame(1.0));
  // Frame 0 is noted before any Step, so the body ran inside StartSequence.
  EXPECT_EQ(s->marks, (std::vector<std::int64_t>{0}));
}

TEST_F(Sequences, GameWaitLastsExactlyItsFrames) {
  struct Case {
    double seconds;
    // The expected frame is seconds * 60: 0.5 gives 30 and 6.7 gives 402. A wait of zero still
    // costs one frame, the same as a wait of 1/60.
    std::int64_t frame;
  } cases[] = {{0.0, 1}, {1.0 / 60, 1}, {0.5, 30}, {1.5, 90}, {6.7, 402}};
  for (const auto& c : cases) {
    // A fresh world for each case starts the frame count at 0, so the table can hold absolute
    // frame numbers.
    World w;
    w.CreateScene("t");
    auto* s = w.CreateObject("o")->AddComponent<Stepper>();
    s->StartSequence("IE", s->WaitGame(c.seconds));
    // The limit of 500 lies above the longest case, 402, and keeps a wait that never ends from
    // hanging the test.
    for (int i = 0; i < 500 && !s->reachedEnd; ++i) w.Step();
    ASSERT_EQ(s->marks.size(), 2u);
    EXPECT_EQ(s->marks[1], c.frame) << "Wait(" << c.seconds << ")";
  }
}

TEST_F(Sequences, TimeScaleZeroPausesGameWaitsOnly) {
  auto* game = Make("g")->AddComponent<Stepper>();
  auto* real = Make("r")->AddComponent<Stepper>();
  game->StartSequence("game", game->WaitGame(0.5));
  real->StartSequence("real", real->WaitReal(0.5));
  // Both sequences are already waiting when time stops, so the scale has to act on waits in
  // progress.
  world->time().SetTimeScale(0.0f);
  Frames(60);
  EXPECT_FALSE(game->reachedEnd);
  EXPECT_EQ(real->marks, (std::vector<std::int64_t>{30}));
  world->time().SetTimeScale(1.0f);
  Frames(30);
  // 60 frames paused and 30 running: the half second of game time is counted from the resume,
  // which ends it at frame 90.
  EXPECT_EQ(game->marks.back(), 90);
  const auto scales = world->trace().Of("timescale");
  ASSERT_EQ(scales.size(), 2u);
  EXPECT_EQ(scales[0]["value"], 0.0);
}

TEST_F(Sequences, EndsWhenItsObjectIsDeactivated) {
  GameObject* o = Make("o");
  auto* s = o->AddComponent<Stepper>();
  s->StartSequence("IE", s->WaitGame(1.0));
  Frames(10);
  o->SetActive(false);
  // The sequence is gone as soon as the object is deactivated, without a Step in between.
  EXPECT_EQ(world->sequences().CountOf(s), 0u);
  o->SetActive(true);
  // Well past the 50 frames the wait had left, so a sequence that was merely paused would show
  // itself here.
  Frames(100);
  EXPECT_FALSE(s->reachedEnd) << "a deactivated sequence never resumes";
}

TEST_F(Sequences, EndsWhenItsObjectIsDestroyed) {
  GameObject* o = Make("o");
  auto* s = o->AddComponent<Stepper>();
  s->StartSequence("IE", s->WaitGame(0.1));
  world->Destroy(o);
  // The wait would have ended at frame 6, so 20 frames also cover a resume on the destroyed
  // object.
  Frames(20);
  EXPECT_EQ(world->sequences().Count(), 0u);
}

TEST_F(Sequences, ASequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  auto* s = Make("o")->AddComponent<Stepper>();
  s->StartSequence("IE", s->SelfDeactivate());
  // One mark shows that the code after SetActive(false) still ran, up to the following co_await.
  EXPECT_EQ(s->marks.size(), 1u);
  Frames(3);
  EXPECT_FALSE(s->reachedEnd);
  EXPECT_EQ(world->sequences().Count(), 0u);
}

TEST_F(Sequences, AwaitsAnotherTaskToItsEnd) {
  auto* s = Make("o")->AddComponent<Stepper>();
  s->StartSequence("IE", s->Outer());
  // One frame short of the second Inner's end: the first ended at 30, the second is due at 60.
  Frames(59);
  EXPECT_EQ(s->marks, (std::vector<std::int64_t>{30}));
  Frames(1);
  EXPECT_EQ(s->marks, (std::vector<std::int64_t>{30, 60}));
  EXPECT_TRUE(s->reachedEnd);
}

TEST_F(Sequences, AnEscapedExceptionIsLoggedWithTheNameAndEndsOnlyThatSequence) {
  log::Capture capture;
  auto* a = Make("a")->AddComponent<Stepper>();
  auto* b = Make("b")->AddComponent<Stepper>();
  a->StartSequence("IE_Broken", a->Throws());
  b->StartSequence("IE_Fine", b->WaitGame(0.1));
  // Enough for both: the broken sequence throws when it resumes after one frame, and the fine one
  // ends at frame 6.
  Frames(10);
  EXPECT_TRUE(capture.Contains("IE_Broken"));
  EXPECT_TRUE(capture.Contains("boom"));
  EXPECT_TRUE(b->reachedEnd);
  // The logged error is also written to the world's trace, as its first log entry.
  const auto logs = world->trace().Of("log");
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs[0]["level"], "error");
}

TEST_F(Sequences, WaitZeroAndNextFrameResumeOnTheFollowingFrames) {
  auto* s = Make("o")->AddComponent<Stepper>();
  world->Step();  // frame 1
  s->StartSequence("IE", s->NextFrames());
  Frames(2);
  EXPECT_EQ(s->marks, (std::vector<std::int64_t>{2, 3}));
}

TEST_F(Sequences, EndOfFrameResumesAfterTheUpdatesOfTheSameFrame) {
  std::vector<std::string> order;
  auto* s = Make("o")->AddComponent<Stepper>();
  world->AddHook(Stage::Render, [&] { order.push_back("render"); });
  world->AddHook(Stage::Update, [&] {
    // Started in the Update stage of frame 1, so the sequence is waiting before that frame's
    // Render hook runs. Both write to the same list, which shows their order.
    if (world->time().frameCount() == 1) s->StartSequence("IE", s->EndFrame(&order));
  });
  world->Step();
  EXPECT_EQ(order, (std::vector<std::string>{"render", "end-of-frame"}));
}

TEST_F(Sequences, UntilContinuesAtOnceOrWhenTheConditionHolds) {
  bool flag = true;
  auto* s = Make("o")->AddComponent<Stepper>();
  s->StartSequence("IE", s->WaitFlag(&flag));
  // The condition already holds, so Until does not wait and the mark carries frame 0.
  EXPECT_EQ(s->marks, (std::vector<std::int64_t>{0}));
  flag = false;
  s->StartSequence("IE", s->WaitFlag(&flag));
  Frames(5);
  // Five frames pass with the condition false. The flag is set between frames, so the check in
  // frame 6 is the first to see it.
  flag = true;
  world->Step();
  EXPECT_EQ(s->marks, (std::vector<std::int64_t>{0, 6}));
}

TEST_F(Sequences, StopAllEndsOnlyTheOwnersSequences) {
  auto* a = Make("a")->AddComponent<Stepper>();
  auto* b = Make("b")->AddComponent<Stepper>();
  a->StartSequence("1", a->WaitGame(1));
  a->StartSequence("2", a->WaitGame(1));
  auto ref = b->StartSequence("3", b->WaitGame(1));
  a->StopAllSequences();
  EXPECT_EQ(world->sequences().Count(), 1u);
  b->StopSequence(ref);
  // StartSequence hands out a weak reference. After the stop it may be expired or still lead to a
  // finished sequence, and either is accepted.
  const auto locked = ref.lock();
  EXPECT_TRUE(locked == nullptr || locked->Finished());
  EXPECT_EQ(world->sequences().Count(), 0u);
}

}  // namespace
}  // namespace engine
