// The hat-search mini-game on its real layout (minigames/HatSearch), in simulated time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "frame/ActionController.h"
#include "level/GameplayController.h"
#include "minigames/SearchHat.h"
#include "tests/minigames/minigame_fixture.h"

namespace game::testing {
namespace {

// Each test starts on level 1 with the search already shown, since SetUp builds the level and runs
// the first frame. Candidates are looked up by name among active objects, so a missing or inactive
// one fails the test inside Find and comes back null.
class MinigameSearch : public MinigameTest {
 protected:
  void SetUp() override {
    MakeLevel("minigames/HatSearch", 1);
    Show();
  }
  SearchHat* Candidate(int n) { return Get<SearchHat>("SearchHat" + std::to_string(n)); }
  // Takes the object's first recorded tween start. `at(0)` throws when there is none, so this is
  // only for a candidate already tapped.
  double TravelStart(const engine::GameObject& o) const {
    return Events("tween", {{"path", o.Path()}, {"op", "start"}}).at(0)["t"].get<double>();
  }
};

TEST_F(MinigameSearch, AWrongPickIsHurtAndVanishesThenTheRightOneFindsTheHat) {
  SearchHat* wrong = Candidate(1);
  SearchHat* right = Candidate(2);
  ASSERT_FALSE(wrong->isSearchTrue);
  ASSERT_TRUE(right->isSearchTrue);
  engine::GameObject& w = wrong->gameObject();

  Tap(&w);
  EXPECT_TRUE(gameplay->isSearchingHat);
  EXPECT_EQ(Count("sound", {{"op", "loop"}, {"clip", "walk"}}), 1);
  Run(1.0);
  Tap(&right->gameObject());  // one traveller at a time
  // Counts starts on every path, so a second traveller would make it 2.
  EXPECT_EQ(Count("tween", {{"op", "start"}}), 1);

  // 1.0 + 4.1 s, plus the frames of the taps, goes just past the 5 s travel checked below.
  Run(4.1);
  EXPECT_FALSE(gameplay->isSearchingHat);
  const auto stop = Events("sound", {{"op", "stop"}, {"clip", "walk"}});
  ASSERT_EQ(stop.size(), 1u);
  EXPECT_NEAR(stop[0]["t"].get<double>() - TravelStart(w), 5.0, 0.02);
  EXPECT_EQ(Count("sound", {{"op", "oneshot"}, {"clip", "die"}}), 1);
  EXPECT_TRUE(wrong->fxBlood->activeSelf());
  EXPECT_FALSE(w.GetComponent<engine::Image>()->enabled());
  // The object outlives its image, so its position can still be compared with the last path point.
  const engine::Vec2 end = wrong->paths.back()->position();
  EXPECT_NEAR(w.position().x, end.x, 1e-4);
  EXPECT_NEAR(w.position().y, end.y, 1e-4);
  Tap(&w);  // nothing left to press there
  EXPECT_EQ(Count("tween", {{"op", "start"}}), 1);
  EXPECT_TRUE(miniGame->activeSelf());

  Tap(&right->gameObject());
  EXPECT_TRUE(gameplay->isSearchingHat);
  Run(5.1);
  EXPECT_EQ(Count("sound", {{"op", "oneshot"}, {"clip", "hat"}}), 1);
  EXPECT_FALSE(miniGame->activeSelf());
  EXPECT_FALSE(gameplay->isSearchingHat);
  Run(4.6);
  EXPECT_TRUE(LevelPassed(1));
}

TEST_F(MinigameSearch, TheSettingPopupPausesTheTravelTheWalkAndEveryOtherTween) {
  engine::GameObject* other = Find("txtTut");
  // Linear over 20 s, so it is still moving at every check below (about 8.5 s in) and only a pause
  // can hold it still.
  engine::tween::MoveTo(*other, other->position() + engine::Vec2{0.0f, -1.0f}, 20.0f).SetEase(engine::Ease::Linear);
  engine::GameObject& c = Candidate(3)->gameObject();
  Tap(&c);
  Run(2.0);

  ActionController::SettingShow.Raise();
  // Checked with no frame in between: the handlers must act during Raise itself.
  EXPECT_EQ(Count("sound", {{"op", "stop"}, {"clip", "walk"}}), 1);
  EXPECT_EQ(Count("tween", {{"path", c.Path()}, {"op", "pause"}}), 1);
  const engine::Vec2 held = c.position();
  const engine::Vec2 otherHeld = other->position();
  Run(3.0);
  EXPECT_EQ(c.position(), held);
  EXPECT_EQ(other->position(), otherHeld);

  ActionController::SettingHide.Raise();
  const double resumed = Now();
  const auto loops = Events("sound", {{"op", "loop"}, {"clip", "walk"}});
  // One loop from the tap and one from the resume; the last is the one that must carry the time of
  // SettingHide.
  ASSERT_GE(loops.size(), 2u);
  EXPECT_NEAR(loops.back()["t"].get<double>(), resumed, 1e-6);
  Run(0.5);
  EXPECT_NE(c.position(), held);
  EXPECT_NE(other->position(), otherHeld);

  // Three seconds late, and the wrong pick still gets hurt.
  Run(3.0);
  const auto arrived = Events("sound", {{"op", "oneshot"}, {"clip", "die"}});
  ASSERT_EQ(arrived.size(), 1u);
  // 2 s travelled, 3 s held and the remaining 3 s: 2 + 3 + 3 = 8.
  EXPECT_NEAR(arrived[0]["t"].get<double>() - TravelStart(c), 8.0, 0.05);
}

TEST_F(MinigameSearch, TheSettingPopupLeavesAnIdleSearchAlone) {
  engine::GameObject* other = Find("txtTut");
  engine::tween::MoveTo(*other, other->position() + engine::Vec2{0.0f, -1.0f}, 20.0f).SetEase(engine::Ease::Linear);
  Run(0.5);
  ActionController::SettingShow.Raise();
  const engine::Vec2 at = other->position();
  Run(0.5);
  EXPECT_NE(other->position(), at);
  ActionController::SettingHide.Raise();
  EXPECT_EQ(Count("sound"), 0);
  // Covers the whole trace, so the txtTut tween made above is expected to leave no event either.
  EXPECT_EQ(Count("tween"), 0);
}

TEST_F(MinigameSearch, ALevelReleasedDuringATravelFreesTheSearch) {
  Tap(&Candidate(1)->gameObject());
  Run(1.0);
  // One second into a five-second travel, so the arrival can't be what clears the flag and stops
  // the walk.
  world->Destroy(level->gameObject().Find("miniGame"));
  Frames(1);
  EXPECT_FALSE(gameplay->isSearchingHat);
  EXPECT_EQ(Count("sound", {{"op", "stop"}, {"clip", "walk"}}), 1);
}

}  // namespace
}  // namespace game::testing
