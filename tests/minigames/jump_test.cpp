// The jump-over-arrow mini-game on its real layout (minigames/JumpArrows), in simulated time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody_2d.h"
#include "frame/KeyController.h"
#include "level/LosePopup.h"
#include "minigames/Arrow.h"
#include "minigames/CharMinigame2.h"
#include "tests/minigames/minigame_fixture.h"

namespace game::testing {
namespace {

class MinigameJump : public MinigameTest {
 protected:
  void SetUp() override {
    MakeLevel("minigames/JumpArrows", levelIndex);
    Show();
    character = Get<CharMinigame2>("CharMinigame2");
    button = Find("btnPlay");
    ASSERT_NE(character, nullptr);
    ASSERT_NE(button, nullptr);
    Run(0.5);  // it settles on the first floor
  }

  // A tap every half second, as a script or a steady player gives them, until the attempt ends.
  void PlaySteadily(double seconds = 12.0) {
    const double until = Now() + seconds;
    while (Now() < until && !character->isWin && !character->isLose) {
      Tap(button);
      Frames(28);
    }
  }

  std::string PathOf(const std::string& name) const { return Find(name)->Path(); }
  std::vector<double> TimesOf(std::string_view kind, const engine::Json& fields) const {
    std::vector<double> out;
    for (const auto& e : Events(kind, fields)) out.push_back(e["t"].get<double>());
    return out;
  }

  int levelIndex = 0;
  CharMinigame2* character = nullptr;
  engine::GameObject* button = nullptr;
};

TEST_F(MinigameJump, ClimbingToTheTopFloorGlidesToTheHatAndFinishesTheLevel) {
  PlaySteadily();
  ASSERT_TRUE(character->isWin);
  EXPECT_FALSE(character->isLose);
  const auto glide = TimesOf("tween", {{"path", character->gameObject().Path()}, {"op", "start"}});
  ASSERT_EQ(glide.size(), 1u);
  const double landed = glide[0];

  // The first jump let the arrows go, 2.5 s apart, each once however often the character jumped.
  const double firstJump = TimesOf("sound", {{"op", "oneshot"}, {"clip", "jump"}}).at(0);
  for (int i = 1; i <= 3; ++i) {
    const auto starts = TimesOf("tween", {{"path", PathOf("Arrow" + std::to_string(i))}, {"op", "start"}});
    ASSERT_EQ(starts.size(), 1u) << "Arrow" << i;
    EXPECT_NEAR(starts[0] - firstJump, 2.5 * (i - 1), 0.02) << "Arrow" << i;
  }
  EXPECT_EQ(character->rb->bodyType(), engine::BodyType2D::Kinematic);

  // 1.5 s of glide onto the hat, the hat sound, and 0.5 s later the level's finish.
  Run(landed + 1.6 - Now());
  const engine::Vec2 hat = Find("hat")->position();
  EXPECT_NEAR(character->gameObject().position().x, hat.x, 1e-4);
  EXPECT_NEAR(character->gameObject().position().y, hat.y, 1e-4);
  const auto hatSound = TimesOf("sound", {{"op", "oneshot"}, {"clip", "hat"}});
  ASSERT_EQ(hatSound.size(), 1u);
  EXPECT_NEAR(hatSound[0] - landed, 1.5, 0.05);
  Run(0.5);
  EXPECT_FALSE(miniGame->activeSelf());
  const auto hidden = TimesOf("active", {{"path", miniGame->Path()}, {"value", false}});
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_NEAR(hidden[0] - hatSound[0], 0.5, 0.02);
  Run(4.6);
  EXPECT_TRUE(LevelPassed(0));
  EXPECT_EQ(Count("analytics", {{"name", "level_fail"}}), 0);
}

TEST_F(MinigameJump, AnArrowHitLosesOnceAndReplayStartsAFreshAttemptThatCanBeWon) {
  Tap(button);  // one hop, then the character stands against the next step
  Run(3.0);
  ASSERT_TRUE(character->isLose);
  const double hit = TimesOf("sound", {{"op", "oneshot"}, {"clip", "hit"}}).at(0);

  // One hit: the sound, the effect, the arrow stopped where it struck, one failure counted.
  EXPECT_EQ(Count("sound", {{"clip", "hit"}}), 1);
  EXPECT_TRUE(Find("CharMinigame2/fxBlood")->activeSelf());
  engine::GameObject* arrow1 = Find("Arrow1");
  EXPECT_EQ(Count("tween", {{"path", arrow1->Path()}, {"op", "kill"}}), 1);
  const engine::Vec2 struck = arrow1->position();
  EXPECT_EQ(Pref("level_fail0"), 1);
  const auto fails = Events("analytics", {{"name", "level_fail"}});
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0]["params"], (engine::Json{{"level", "Level_1"}, {"failcount", "1"}}));
  // The lose popup 1 s after the hit; no arrow leaves after it, the struck one stays put.
  const auto shown = TimesOf("active", {{"path", losePopup->gameObject().Path()}, {"value", true}});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0] - hit, 1.0, 0.02);
  EXPECT_EQ(Count("tween", {{"path", PathOf("Arrow2")}}), 0);
  EXPECT_EQ(arrow1->position(), struck);
  Tap(button);  // refused while lost
  EXPECT_EQ(Count("sound", {{"clip", "jump"}}), 1);

  // Replay: back to the start, the arrows too; the effect stays on.
  const engine::Vec2 arrow2Start = Find("Arrow2")->position();
  Replay();
  EXPECT_FALSE(character->isLose);
  EXPECT_FALSE(character->isArrowMove);
  EXPECT_EQ(character->gameObject().position(), character->originPos);
  EXPECT_EQ(arrow1->position(), Get<Arrow>("Arrow1")->originPos);
  EXPECT_EQ(Find("Arrow2")->position(), arrow2Start);
  EXPECT_TRUE(Find("CharMinigame2/fxBlood")->activeSelf());

  Run(0.5);
  const std::size_t jumpsBefore = TimesOf("sound", {{"clip", "jump"}}).size();
  PlaySteadily();
  const double again = TimesOf("sound", {{"clip", "jump"}}).at(jumpsBefore);
  ASSERT_TRUE(character->isWin);
  const auto arrow1Starts = TimesOf("tween", {{"path", arrow1->Path()}, {"op", "start"}});
  ASSERT_EQ(arrow1Starts.size(), 2u);
  EXPECT_NEAR(arrow1Starts[1], again, 0.02);
  EXPECT_EQ(Pref("level_fail0"), 1);
}

TEST_F(MinigameJump, ATapInTheAirDoesNothing) {
  engine::GameObject* hint = Find("txtTut");
  engine::GameObject& body = character->gameObject();
  body.SetPosition(body.position() + engine::Vec2{0.0f, 0.1f});  // dropped from a little higher
  character->isGrounded = false;
  Frames(1);
  Tap(button);
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(Count("sound", {{"clip", "jump"}}), 0);
  EXPECT_FALSE(character->isArrowMove);

  Run(0.3);  // it lands again
  ASSERT_TRUE(character->isGrounded);
  character->OnClickPlay();
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FLOAT_EQ(character->rb->velocity().y, character->jumpForce);
  EXPECT_FALSE(character->isGrounded);
  Frames(6);
  const engine::Vec2 velocity = character->rb->velocity();
  character->OnClickPlay();  // no double jump
  EXPECT_EQ(character->rb->velocity(), velocity);
  EXPECT_EQ(Count("sound", {{"clip", "jump"}}), 1);
}

// Contacts as the physics world hands them over, on a hierarchy of our own.
class MinigameJumpContacts : public MinigameJump {
 protected:
  engine::Collision2D Touch(const std::string& path, const std::string& tag) {
    engine::GameObject* o = world->FindByPath(path, true).at(0);
    o->SetTag(tag);
    engine::Collision2D c;
    c.gameObject = o;
    c.tag = tag;
    c.parent = o->parent();
    return c;
  }
  void Build() {
    auto* root = Make("contacts", miniGame);
    for (const char* name : {"Floor_10", "Floor_3"}) Make("ground", Make("top", Make(name, root)));
    Make("ground", Make("Floor_10", Make("wrapper", root)))->SetName("shallow");
  }
};

TEST_F(MinigameJumpContacts, OnlyTheGroundTwoLevelsUnderFloor10Wins) {
  Build();
  struct Case {
    const char* path;
    bool wins;
  };
  for (const Case& c : {Case{"Floor_3/top/ground", false}, Case{"wrapper/Floor_10/shallow", false},
                        Case{"contacts/Floor_10/top/ground", true}}) {
    character->isGrounded = false;
    character->OnCollisionEnter2D(Touch(c.path, "Ground"));
    EXPECT_TRUE(character->isGrounded) << c.path;
    EXPECT_EQ(character->isWin, c.wins) << c.path;
  }
  // Landing there again starts no second glide.
  character->OnCollisionEnter2D(Touch("contacts/Floor_10/top/ground", "Ground"));
  EXPECT_EQ(Count("tween", {{"path", character->gameObject().Path()}, {"op", "start"}}), 1);
}

TEST_F(MinigameJumpContacts, ASecondArrowAfterTheHitChangesNothing) {
  character->OnCollisionEnter2D(Touch("Arrow1/tip", "Arrow"));
  character->OnCollisionEnter2D(Touch("Arrow2/tip", "Arrow"));
  Run(1.5);
  EXPECT_EQ(Count("sound", {{"clip", "hit"}}), 1);
  EXPECT_EQ(Pref("level_fail0"), 1);
  EXPECT_EQ(Count("analytics", {{"name", "level_fail"}}), 1);
  EXPECT_EQ(Count("active", {{"path", losePopup->gameObject().Path()}, {"value", true}}), 1);
}

class MinigameJumpLevel3 : public MinigameJump {
 protected:
  MinigameJumpLevel3() { levelIndex = 3; }
};

TEST_F(MinigameJumpLevel3, TheFailureCountBelongsToTheLevel) {
  SetPref("level_fail0", 5);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    Tap(button);
    Run(3.0);
    ASSERT_TRUE(character->isLose) << attempt;
    Replay();
    Run(0.5);
  }
  EXPECT_EQ(Pref("level_fail3"), 2);
  EXPECT_EQ(Pref("level_fail0"), 5);
  const auto fails = Events("analytics", {{"name", "level_fail"}});
  ASSERT_EQ(fails.size(), 2u);
  EXPECT_EQ(fails[1]["params"], (engine::Json{{"level", "Level_4"}, {"failcount", "2"}}));
}

}  // namespace
}  // namespace game::testing
