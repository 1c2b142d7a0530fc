// The ring-and-hat mini-game on its real layout (minigames/RingHat), in simulated time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "frame/ActionController.h"
#include "level/LosePopup.h"
#include "minigames/Ball.h"
#include "minigames/Minigame3Controller.h"
#include "minigames/SpawnVong.h"
#include "minigames/Vong.h"
#include "tests/minigames/minigame_fixture.h"

namespace game::testing {
namespace {

class MinigameRings : public MinigameTest {
 protected:
  void Start(int levelIndex = 2) {
    MakeLevel("minigames/RingHat", levelIndex);
    Show();
    controller = Minigame3Controller::Instance();
    ASSERT_NE(controller, nullptr);
    ball = &controller->ball->gameObject();
    spawner = &controller->spawnVong->gameObject();
  }

  // A press on the touch area right over the ball, so that the ball keeps its place.
  void Grab() { Press(ScreenOfWorld(ball->position())); }
  // The held pointer to this world height, straight above or below the ball.
  void PointTo(float worldY) { MoveTo(ScreenOfWorld({ball->position().x, worldY})); }
  // Out of every ring's way: the top of the ball's range.
  void Park() {
    Grab();
    PointTo(2.0f);
    Release();
  }

  std::vector<double> SpawnTimes() const {
    std::vector<double> out;
    for (const auto& e : Events("tween", {{"op", "start"}}))
      if (e["path"].get<std::string>().starts_with(spawner->Path() + "/")) out.push_back(e["t"].get<double>());
    return out;
  }
  std::vector<float> Heights() const {
    std::vector<float> out;
    for (const auto& v : controller->vongs)
      out.push_back(v->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y);
    return out;
  }
  // The first ring the ball has not yet gone past, and where the ball must be to go through it.
  Vong* Next() const {
    for (const auto& v : controller->vongs)
      if (v && v->gameObject().position().x > ball->position().x - 0.12f) return v.Get();
    return nullptr;
  }
  static float Gap(const Vong& v) {
    const engine::GameObject* hat = v.gameObject().Find("hatTouch");
    return (hat ? hat : &v.gameObject())->position().y;
  }

  Minigame3Controller* controller = nullptr;
  engine::GameObject* ball = nullptr;
  engine::GameObject* spawner = nullptr;
};

TEST_F(MinigameRings, SixRingsAndTheHatArriveEveryOneAndAHalfSeconds) {
  Start();
  Park();
  Run(10.0);
  const auto times = SpawnTimes();
  ASSERT_EQ(times.size(), 7u);
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[0], 1.5 * i, 0.02) << i;
  ASSERT_EQ(controller->vongs.size(), 7u);
  EXPECT_EQ(spawner->childCount(), 7u);
  EXPECT_TRUE(controller->vongs.back()->hats.size() == 5u);
  for (std::size_t i = 0; i + 1 < controller->vongs.size(); ++i) EXPECT_TRUE(controller->vongs[i]->hats.empty());
  EXPECT_NEAR(Heights().back(), -50.0f, 1e-3);
  EXPECT_FALSE(controller->spawnVong->spawning());
}

TEST_F(MinigameRings, TheSameSeedGivesTheSameRingHeights) {
  world->random().Seed(42);
  Start();
  Park();
  Run(9.5);
  auto first = Heights();
  ASSERT_EQ(first.size(), 7u);
  first.pop_back();  // the hat object's
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_GE(first[i], -299.0f);
    EXPECT_LE(first[i], -22.0f);
    EXPECT_EQ(first[i], static_cast<float>(static_cast<int>(first[i])));
  }

  world->random().Seed(42);
  Replay();
  Park();
  Run(9.5);
  auto again = Heights();
  again.pop_back();
  EXPECT_EQ(again, first);

  world->random().Seed(43);
  Replay();
  Park();
  Run(9.5);
  again = Heights();
  again.pop_back();
  EXPECT_NE(again, first);
}

TEST_F(MinigameRings, TheBallFollowsTheFingerWithinItsRange) {
  Start();
  const float start = ball->position().y;
  // Pressed 0.1 below the ball: it keeps that distance rather than jumping to the finger.
  Press(ScreenOfWorld({ball->position().x, start - 0.1f}));
  EXPECT_FALSE(world->FindByPath("textTut", true).at(0)->activeSelf());
  struct Case {
    float finger, expected;
  };
  for (const Case& c :
       {Case{-0.3f, -0.2f}, Case{0.5f, 0.6f}, Case{0.9f, 0.85f}, Case{-1.2f, -0.95f}, Case{-1.0f, -0.9f}}) {
    PointTo(c.finger);
    EXPECT_NEAR(ball->position().y, c.expected, 1e-3) << "finger at " << c.finger;
  }
  EXPECT_NEAR(ball->position().x, controller->ball->gameObject().position().x, 0.0f);
}

TEST_F(MinigameRings, ARingsBodyLosesAndFreezesTheRings) {
  Start(5);
  Grab();
  Run(0.2);
  // Wait at the height of the first ring's upper rim.
  Vong* first = controller->vongs.at(0).Get();
  PointTo(first->gameObject().Find("bodyTop")->position().y);
  while (!controller->isEnd && Now() < 9.0) Frames(1);
  ASSERT_TRUE(controller->isEnd);
  const double hit = Now();
  const std::size_t spawned = controller->vongs.size();

  EXPECT_EQ(Count("sound", {{"op", "oneshot"}, {"clip", "wrong"}}), 1);
  EXPECT_EQ(Pref("level_fail5"), 1);
  const auto fails = Events("analytics", {{"name", "level_fail"}});
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0]["params"], (engine::Json{{"level", "Level_6"}, {"failcount", "1"}}));
  for (const auto& v : controller->vongs)
    EXPECT_EQ(Count("tween", {{"path", v->gameObject().Path()}, {"op", "kill"}}), 1);

  // Frozen, nothing more comes, the ball no longer moves; the popup 0.5 s after the hit.
  std::vector<engine::Vec2> frozen;
  for (const auto& v : controller->vongs) frozen.push_back(v->gameObject().position());
  const float ballY = ball->position().y;
  PointTo(ballY + 0.3f);
  Release();
  Grab();
  PointTo(ballY - 0.3f);
  Release();
  Run(3.0);
  EXPECT_EQ(controller->vongs.size(), spawned);
  for (std::size_t i = 0; i < frozen.size(); ++i) EXPECT_EQ(controller->vongs[i]->gameObject().position(), frozen[i]);
  EXPECT_FLOAT_EQ(ball->position().y, ballY);
  const auto shown = Events("active", {{"path", losePopup->gameObject().Path()}, {"value", true}});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0]["t"].get<double>() - hit, 0.5, 0.02);

  // Replay: an empty list, the ball back, the old rings gone and seven new ones in 9 s.
  const double before = Now();
  Replay();
  EXPECT_EQ(controller->vongs.size(), 1u);
  EXPECT_FALSE(controller->isEnd);
  EXPECT_EQ(ball->position(), ball->GetComponent<Ball>()->originPos);
  Park();
  Run(10.0);
  EXPECT_EQ(controller->vongs.size(), 7u);
  EXPECT_EQ(spawner->childCount(), 7u);
  std::vector<double> again;
  for (double t : SpawnTimes())
    if (t >= before) again.push_back(t);
  ASSERT_EQ(again.size(), 7u);
  EXPECT_NEAR(again.back() - again.front(), 9.0, 0.02);

  // A second loss in the same level counts 2.
  Replay();
  Grab();
  Run(0.2);
  PointTo(controller->vongs.at(0)->gameObject().Find("bodyBottom")->position().y);
  while (!controller->isEnd && Now() < before + 30.0) Frames(1);
  EXPECT_EQ(Pref("level_fail5"), 2);
}

TEST_F(MinigameRings, GoingThroughEveryGapAndTouchingTheHatWins) {
  Start();
  Grab();
  while (!controller->isEnd && Now() < 20.0) {
    const bool allOut = controller->vongs.size() == 7u;
    Vong* next = Next();
    if (next) {
      PointTo(Gap(*next));
    } else {
      Frames(1);
    }
    if (allOut && !next) break;
  }
  ASSERT_TRUE(controller->isEnd);
  EXPECT_EQ(Count("sound", {{"clip", "wrong"}}), 0);
  // Six gaps and the hat: the pass sound seven times, no failure, the rings frozen.
  EXPECT_EQ(Count("sound", {{"op", "oneshot"}, {"clip", "pass"}}), 7);
  EXPECT_EQ(Count("analytics", {{"name", "level_fail"}}), 0);
  const double touched = Now();
  Run(0.6);
  const auto hidden = Events("active", {{"path", miniGame->Path()}, {"value", false}});
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_NEAR(hidden[0]["t"].get<double>() - touched, 0.5, 0.02);
  Run(4.6);
  EXPECT_TRUE(LevelPassed(2));
}

TEST_F(MinigameRings, TheHatShownDependsOnTheLevel) {
  struct Case {
    int level;
    int hat;  // 1-based; 0 shows none
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{4, 1}, Case{5, 2}, Case{8, 3}, Case{11, 4},
                        Case{14, 5}, Case{17, 0}}) {
    SetPref("current_level", c.level);
    auto* o = assets->Instantiate("minigames/VongHat", canvas);
    Frames(1);
    auto* vong = o->GetComponent<Vong>();
    ASSERT_EQ(vong->hats.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(vong->hats[i]->activeSelf(), i + 1 == c.hat) << "level " << c.level;
    world->Destroy(o);
  }
}

}  // namespace
}  // namespace game::testing
