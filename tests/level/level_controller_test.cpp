// The level controller base: the step-completion contract, the crane intro, the mini-game switch
// and the finish, in simulated time.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "frame/ActionController.h"
#include "frame/KeyController.h"
#include "frame/Stores.h"
#include "frame/UtilsMain.h"
#include "level/GameplayController.h"
#include "level/ItemOptionUI.h"
#include "level/PopupsGameController.h"
#include "level/WinPopup.h"
#include "tests/level/level_fixture.h"

namespace game::testing {
namespace {

using engine::Json;

constexpr double kFrame = 1.0 / 60.0;
// Trace events are matched on the full object path, so this depends on the level being a child of
// the gameplay controller and keeping its prefab's name.
constexpr const char* kLevelPath = "GameCanvas/GameplayController/TestLevel";

class LevelBase : public LevelTest {
 protected:
  // Starts a level the way a player does, up to the point where the start popup has been
  // dismissed. The prefab and the names must be in place before the scene is entered, because the
  // level is loaded from them. Passing crane = false leaves the crane button out of the prefab.
  void Enter(int level = 0, bool crane = true) {
    WriteTestLevel("TestLevel", crane);
    SetLevelNames(std::vector<std::string>(15, "TestLevel"));
    EnterLevelScene(level);
    Tap("StartPopup/btnStart");
    Run(0.5);
    // A failed assertion in a helper returns from the helper only; the calling test carries on.
    ASSERT_NE(level_(), nullptr);
    // Tests count only what they cause themselves, so the events of entering the level are dropped
    // here.
    world->trace().ClearRecorded();
  }
  TestLevelController* level_() { return level(); }
  static std::string Path(const std::string& child) { return std::string(kLevelPath) + "/" + child; }
  std::vector<Json> OptionsAnimator(const std::string& state) {
    return Events("animator", {{"path", Path("options")}, {"state", state}});
  }
  std::vector<Json> CharacterAnim(const std::string& name) {
    return Events("anim", {{"path", Path("character")}, {"track", 0}, {"name", name}});
  }
};

TEST_F(LevelBase, EachCompletionAdvancesTheStepTicksAndBringsTheBarBackAfterOneAndAHalfSeconds) {
  Enter(2);
  int raised = 0;
  // The counter's address doubles as the listener's key. The Remove call at the end uses the same
  // address, so the event no longer holds a lambda that refers to a local variable.
  ActionController::StepCompleted.Add(&raised, [&raised] { ++raised; });
  for (int step = 1; step <= 3; ++step) {
    world->trace().ClearRecorded();
    const double start = Now();
    level_()->StepComplete();
    EXPECT_EQ(Pref(KeyController::CURRENT_STEP), step);
    EXPECT_EQ(raised, step);
    EXPECT_EQ(Pref(KeyController::COUNT_STEP_PASS), step);
    EXPECT_TRUE(level_()->tick->activeSelf());
    // Steps count from 1 and options from 0: finishing step 1 ticks option 0 and unlocks option 1.
    EXPECT_TRUE(option(step - 1)->tick->activeSelf()) << "the options redraw when told";
    EXPECT_FALSE(option(step)->bgLock->activeSelf());
    const auto complete = Events("analytics", {{"name", "level_complete"}});
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete.front()["params"]["level"], "Level_3");
    EXPECT_TRUE(gameplay().fireWorkLeft->activeSelf());

    // The tick is still up at 1.45 s and gone at 1.55 s, which brackets the 1.5 s wait.
    Run(1.45);
    EXPECT_TRUE(level_()->tick->activeSelf());
    EXPECT_TRUE(OptionsAnimator("Show").empty());
    Run(0.1);
    EXPECT_FALSE(level_()->tick->activeSelf());
    const auto shown = TimeOf("animator", {{"path", Path("options")}, {"state", "Show"}});
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown - start, 1.5, 2 * kFrame);
    // Brings the pass to 2.55 s, longer than the two seconds the fireworks stay up. Without it,
    // the next pass could find them still active from the previous step.
    Run(1.0);
  }
  ActionController::StepCompleted.Remove(&raised);
}

TEST_F(LevelBase, AfterTheFourthCompletionTheBarStaysHidden) {
  Enter();
  // Jumps straight to step 3 so that a single completion is the fourth one.
  SetPref(KeyController::CURRENT_STEP, 3);
  level_()->StepComplete();
  EXPECT_EQ(Pref(KeyController::CURRENT_STEP), 4);
  Run(2.0);
  EXPECT_FALSE(level_()->tick->activeSelf());
  EXPECT_TRUE(OptionsAnimator("Show").empty());
  EXPECT_FALSE(option(4)->bgLock->activeSelf()) << "a fifth option is due, for a character that leads there";
}

TEST_F(LevelBase, TwoOverlappingCompletionsEachAdvanceTheStep) {
  Enter();
  level_()->StepComplete();
  Run(0.5);
  // The second completion comes while the first is still waiting to bring the bar back. Both waits
  // must run to their end, at 1.5 s and 2.0 s from the first call, so two "Show" states are
  // expected by 2.5 s.
  level_()->StepComplete();
  EXPECT_EQ(Pref(KeyController::CURRENT_STEP), 2);
  Run(2.0);
  EXPECT_EQ(OptionsAnimator("Show").size(), 2u);
}

TEST_F(LevelBase, CraneIntroLowersTheCharacterAndTheCraneButtonFinishesTheFirstStep) {
  Enter();
  auto* button = level_()->btnTurnOn.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->gameObject().activeSelf()) << "hidden until the character hangs";
  const double start = Now();
  level_()->MakeStep1();
  EXPECT_FALSE(level_()->handOption->activeSelf());
  ASSERT_EQ(CharacterAnim("crane1").size(), 1u);
  EXPECT_EQ(CharacterAnim("crane1").front()["loop"], false);
  // Lowering takes 1.3 s: nothing at 1.25 s, then the looping idle and the button by 1.35 s.
  Run(1.25);
  EXPECT_TRUE(CharacterAnim("idle2").empty());
  Run(0.1);
  ASSERT_EQ(CharacterAnim("idle2").size(), 1u);
  EXPECT_EQ(CharacterAnim("idle2").front()["loop"], true);
  EXPECT_NEAR(CharacterAnim("idle2").front()["t"].get<double>() - start, 1.3, 2 * kFrame);
  EXPECT_TRUE(button->gameObject().activeSelf());

  Tap(&button->gameObject());
  // The claw sound plays on the tap itself, so its timestamp is the start for timing the second
  // crane move.
  const double tapped = *TimeOf("sound", {{"op", "oneshot"}, {"clip", "claw"}, {"vol", 1.0}});
  EXPECT_FALSE(button->gameObject().activeSelf());
  ASSERT_EQ(CharacterAnim("crane2").size(), 1u);
  // The step is not finished by the tap but when the second crane move ends, 1.3 s later.
  EXPECT_EQ(Pref(KeyController::CURRENT_STEP), 0);
  Run(1.4);
  ASSERT_EQ(CharacterAnim("idle1").size(), 1u);
  EXPECT_NEAR(CharacterAnim("idle1").front()["t"].get<double>() - tapped, 1.3, 2 * kFrame);
  EXPECT_EQ(Pref(KeyController::CURRENT_STEP), 1);
}

TEST_F(LevelBase, ALevelWithoutCraneButtonStartsWithoutError) {
  Enter(0, false);
  EXPECT_FALSE(level_()->btnTurnOn);
  // With no button to reveal, the intro must still reach the hanging idle and log nothing.
  level_()->MakeStep1();
  Run(1.5);
  EXPECT_EQ(CharacterAnim("idle2").size(), 1u);
  EXPECT_TRUE(Events("log").empty());
}

TEST_F(LevelBase, ALevelPassedBeforeHidesItsHints) {
  SetPref("pass_level6", 1);
  // A leftover step is stored to show that entering the level resets it.
  SetPref(KeyController::CURRENT_STEP, 3);
  Enter(6);
  EXPECT_EQ(Pref(KeyController::CURRENT_STEP), 0) << "a replayed level starts at step 0";
  EXPECT_FALSE(level_()->handOption->activeSelf());
  // Child 0 of the crane button is its hint. activeSelf reads the hint's own flag, so the result
  // does not depend on the button, which is itself hidden at this point.
  EXPECT_FALSE(level_()->btnTurnOn->gameObject().child(0)->activeSelf());
}

TEST_F(LevelBase, ANewLevelKeepsItsHints) {
  SetPref("pass_level5", 1);  // another level
  Enter(6);
  EXPECT_TRUE(level_()->handOption->activeSelf());
  EXPECT_TRUE(level_()->btnTurnOn->gameObject().child(0)->activeSelf());
}

TEST_F(LevelBase, TheMiniGameTakesOverTheMusic) {
  Enter();
  level_()->ShowMinigame();
  EXPECT_TRUE(level_()->miniGame->activeSelf());
  EXPECT_TRUE(UtilsMain::isPlayingMinigame);
  const auto music = Events("music");
  // Exactly two events in this order: the level's music stops before the mini-game's starts.
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[0]["op"], "stop");
  EXPECT_EQ(music[1]["op"], "play");
  EXPECT_EQ(music[1]["clip"], "musicMiniGame");
  EXPECT_FLOAT_EQ(music[1]["vol"].get<float>(), 0.2f);
}

// toPopup follows from timeCrane3: 0.5 s before the crane moves, the crane time itself, then 1 s
// of the final animation. A crane time of 3 gives 4.5 s and 4 gives 5.5 s.
struct FinishCase {
  float timeCrane3;
  double toPopup;
};

class LevelFinish : public LevelBase, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(LevelFinish, DoiMuPutsTheHatOnMarksTheLevelPassedAndShowsTheWinPopup) {
  const auto c = GetParam();
  // Marks the rating as already offered, so the finish goes directly to the win popup.
  Saves().SetInt("RateManager_IsCallShowRate", 1);
  Enter(9);
  level_()->timeCrane3 = c.timeCrane3;
  // The mini-game is opened first so that DoiMu has something to close and music to switch back.
  level_()->ShowMinigame();
  Frames(1);
  world->trace().ClearRecorded();
  const double start = Now();
  level_()->DoiMu();
  EXPECT_FALSE(level_()->miniGame->activeSelf());
  EXPECT_FALSE(UtilsMain::isPlayingMinigame);
  EXPECT_FALSE(gameplay().btnSkipLevel->gameObject().activeSelf());
  ASSERT_EQ(Events("music", {{"op", "play"}, {"clip", "musicGame"}}).size(), 1u);

  Run(c.toPopup + 0.1);
  // Returns seconds since the finish began. A missing event is reported and yields -1, which no
  // expected time comes near, so the remaining checks still run instead of reading an empty
  // optional.
  auto at = [&](const char* kind, Json fields) {
    auto t = TimeOf(kind, fields);
    EXPECT_TRUE(t) << kind << " " << fields.dump();
    return t ? *t - start : -1.0;
  };
  EXPECT_NEAR(at("anim", {{"path", Path("character")}, {"name", "crane3"}, {"loop", false}}), 0.5, 2 * kFrame);
  EXPECT_FLOAT_EQ(level_()->skeleton->defaultMix, 0.0f);
  // The hat drops 1 s before the crane move ends: with a crane time of 3 that is 2.5 s, the final
  // animation follows at 3.5 s and the popup at 4.5 s.
  const double drop = 0.5 + c.timeCrane3 - 1.0;
  EXPECT_NEAR(at("sound", {{"op", "oneshot"}, {"clip", "putIn"}}), drop, 3 * kFrame);
  EXPECT_NEAR(at("active", {{"path", Path("fx_finish")}, {"value", true}}), drop + 1.0, 3 * kFrame);
  EXPECT_NEAR(at("sound", {{"op", "play"}, {"clip", "final"}, {"vol", 1.0}}), drop + 1.0, 3 * kFrame);
  EXPECT_NEAR(at("anim", {{"path", Path("character")}, {"name", "final"}, {"loop", true}}), drop + 1.0, 3 * kFrame);
  EXPECT_NEAR(at("sound", {{"op", "stop"}, {"clip", "final"}}), c.toPopup, 3 * kFrame);
  // The pass is stored twice, under the level's index and under its name, and both keys must be
  // written.
  EXPECT_NEAR(at("pref", {{"key", "pass_level9"}, {"value", 1}}), c.toPopup, 3 * kFrame);
  EXPECT_NEAR(at("pref", {{"key", "TestLevel"}, {"value", 1}}), c.toPopup, 3 * kFrame);
  EXPECT_NEAR(at("active", {{"path", "GameCanvas/PopupsGameController/WinPopup"}, {"value", true}}), c.toPopup,
              3 * kFrame);
  EXPECT_TRUE(Events("pref", {{"key", KeyController::IS_SHOWED_RATE}}).empty()) << "no rating offer after the first";
}

INSTANTIATE_TEST_SUITE_P(Cranes, LevelFinish, ::testing::Values(FinishCase{3.0f, 4.5}, FinishCase{4.0f, 5.5}));

TEST_F(LevelBase, WhenTheRatingFlowDeclinesTheFinishShowsTheWinPopupItself) {
  Enter(0);
  const double start = Now();
  level_()->DoiMu();  // no mini-game up: the lose popup's continue path
  // The rating flag is left unset here, so the finish asks the rating flow first. Its refusal must
  // not delay the popup, which still comes at 4.5 s.
  Run(4.6);
  EXPECT_EQ(Pref(KeyController::IS_SHOWED_RATE), 1) << "the rating flow was asked and declined";
  const auto shown = TimeOf("active", {{"path", "GameCanvas/PopupsGameController/WinPopup"}, {"value", true}});
  ASSERT_TRUE(shown);
  EXPECT_NEAR(*shown - start, 4.5, 3 * kFrame);
  EXPECT_EQ(Pref("pass_level0"), 1);
}

}  // namespace
}  // namespace game::testing
