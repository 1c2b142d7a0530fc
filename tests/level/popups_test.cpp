// The level scene's popups: win, lose, skip level and start, the level advance, and starting the
// game straight in a level.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "frame/ActionController.h"
#include "frame/ChangeSceneController.h"
#include "frame/KeyController.h"
#include "frame/Stores.h"
#include "frame/UtilsMain.h"
#include "level/GameplayController.h"
#include "level/LevelStart.h"
#include "level/LosePopup.h"
#include "level/PopupsGameController.h"
#include "level/SkipLevelPopup.h"
#include "level/StartPopup.h"
#include "level/WinPopup.h"
#include "tests/level/level_fixture.h"

namespace game::testing {
namespace {

using engine::Json;

constexpr double kFrame = 1.0 / 60.0;

class Popups : public LevelTest {
 protected:
  // Leaves the level open with the start popup dismissed and an empty trace, so event counts begin
  // with the test's own actions. Fifteen equal names make index 14 the last level.
  void Enter(int level = 0) {
    WriteTestLevel();
    SetLevelNames(std::vector<std::string>(15, "TestLevel"));
    EnterLevelScene(level);
    Tap("StartPopup/btnStart");
    Run(0.5);
    world->trace().ClearRecorded();
  }
  WinPopup& win() { return *popups().winPopup; }
  LosePopup& lose() { return *popups().losePopup; }
  SkipLevelPopup& skip() { return *popups().skipLevelPopup; }
  // Shows a popup and lets its animation finish.
  void Open(ShowHidable& popup) {
    popup.Show(true);
    Run(0.4);
  }
  // Runs until the level scene has a level again (a load takes 1.5 s behind the transition).
  void RunUntilReloaded(engine::GameObject* old) {
    // The handle turns null once the old level is destroyed, which a raw pointer could not show.
    // The loop first waits for that and only then asks the new scene for its level, so it can't
    // mistake the old level for the new one. It gives up after 240 frames, 4 s, leaving the test's
    // own checks to fail.
    engine::Handle<engine::GameObject> before = old;
    for (int i = 0; i < 240 && (before || !gameplay().curLevel); ++i) Frames(1);
  }
};

// Separates what happens at once on Show (the tutorial mark, the sound, the enabled buttons) from
// what follows when the opening animation is over (the MREC). The pose is named after the level
// with \"_Win\" added and hangs under the popup's mask.
TEST_F(Popups, TheWinPopupEndsTheHomeTutorialAsItOpensAndShowsTheWinPose) {
  Enter(4);
  win().Show(true);
  EXPECT_EQ(Pref(KeyController::SHOW_TUT_HOME), 1) << "before any button is pressed";
  EXPECT_EQ(Events("sound", {{"op", "oneshot"}, {"clip", "winPopup"}, {"vol", 1.0}}).size(), 1u);
  EXPECT_FALSE(win().handTutWin->activeSelf());
  EXPECT_TRUE(win().btnNext->interactable && win().btnReplay->interactable && win().btnHome->interactable);
  EXPECT_TRUE(Events("ad", {{"op", "ShowMrec"}}).empty()) << "the MREC waits for the popup to open";
  Run(0.4);
  EXPECT_EQ(Events("ad", {{"op", "ShowMrec"}}).size(), 1u);
  EXPECT_EQ(win().nameAddressable, "TestLevel_Win");
  ASSERT_TRUE(win().curChar);
  EXPECT_EQ(win().curChar->name(), "TestLevel_Win");
  EXPECT_EQ(win().curChar->parent(), win().mask.Get());
}

TEST_F(Popups, ShowingAPopupAgainReplacesItsPose) {
  Enter();
  Open(win());
  // A handle, so that it reads as null once the first pose is destroyed. The child count below
  // also rules out a pose left behind under the mask.
  engine::Handle<engine::GameObject> first = win().curChar.Get();
  win().Hide(false);
  Open(win());
  EXPECT_FALSE(first);
  ASSERT_TRUE(win().curChar);
  EXPECT_EQ(win().mask->childCount(), 1u);
}

// Both levels count from zero. With fifteen names, 13 goes to 14, and 14 has no successor and goes
// back to 0.
struct AdvanceCase {
  int from, to;
};

class LevelAdvance : public Popups, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(LevelAdvance, NextGoesToTheFollowingLevelAndWrapsAfterTheLast) {
  const auto c = GetParam();
  Enter(c.from);
  Open(win());
  engine::GameObject* old = gameplay().curLevel.Get();
  world->trace().ClearRecorded();
  // A step other than zero, so that the reset checked at the end can be seen to happen.
  SetPref(KeyController::CURRENT_STEP, 4);
  Tap("WinPopup/btnNext");
  EXPECT_FALSE(win().btnNext->interactable);
  EXPECT_EQ(Events("ad", {{"op", "ShowInterstitial"}}).size(), 1u);
  EXPECT_EQ(Events("ad", {{"op", "HideMRec"}}).size(), 1u);
  // The new level is stored by the tap itself, before the scene loads; the reload then reads it.
  EXPECT_EQ(Pref(KeyController::CURRENT_LEVEL), c.to);
  RunUntilReloaded(old);
  EXPECT_FALSE(win().Showing());
  const auto started = Events("analytics", {{"name", "level_start"}});
  ASSERT_EQ(started.size(), 1u);
  // Analytics counts levels from one: going from 0 to 1 reports Level_2, wrapping to 0 reports
  // Level_1.
  EXPECT_EQ(started.front()["params"]["level"], "Level_" + std::to_string(c.to + 1));
  EXPECT_EQ(Pref(KeyController::CURRENT_STEP), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelAdvance,
                         ::testing::Values(AdvanceCase{0, 1}, AdvanceCase{13, 14}, AdvanceCase{14, 0}));

TEST_F(Popups, ReplayLoadsTheSameLevelAgainFromStepZero) {
  // The last level is the telling one here: an advance by mistake would wrap to 0 instead of
  // staying at 14.
  Enter(14);
  Open(win());
  engine::GameObject* old = gameplay().curLevel.Get();
  SetPref(KeyController::CURRENT_STEP, 4);
  world->trace().ClearRecorded();
  Tap("WinPopup/btnReplay");
  EXPECT_FALSE(win().btnNext->interactable);
  RunUntilReloaded(old);
  EXPECT_EQ(Pref(KeyController::CURRENT_LEVEL), 14);
  EXPECT_EQ(Pref(KeyController::CURRENT_STEP), 0);
  EXPECT_EQ(Events("analytics", {{"name", "level_start"}}).front()["params"]["level"], "Level_15");
}

TEST_F(Popups, HomeFromTheWinPopupSkipsTheInterstitial) {
  Enter();
  Open(win());
  world->trace().ClearRecorded();
  Tap("WinPopup/btnHome");
  EXPECT_EQ(Pref(KeyController::COMPLETE_TUT_WIN), 1);
  EXPECT_FALSE(win().btnHome->interactable);
  EXPECT_TRUE(Events("ad", {{"op", "ShowInterstitial"}}).empty());
  EXPECT_EQ(Events("music", {{"op", "stop"}}).size(), 1u);
  EXPECT_EQ(Events("ad", {{"op", "HideMRec"}}).size(), 1u);
  // Just longer than the 1.5 s a scene load takes.
  Run(1.6);
  EXPECT_EQ(world->activeSceneName(), "Home");
  EXPECT_EQ(Pref("level_fail0"), 0);
}

TEST_F(Popups, ContinueFinishesTheLevelAsAWonMiniGameWould) {
  Enter(2);
  // Opens the mini-game first, so there is one to be closed when the finish runs.
  level()->ShowMinigame();
  Open(lose());
  EXPECT_EQ(Events("sound", {{"op", "oneshot"}, {"clip", "losePopup"}}).size(), 1u);
  EXPECT_EQ(lose().curChar->name(), "TestLevel_Lose");
  world->trace().ClearRecorded();
  Tap("LosePopup/btnContinue");
  EXPECT_FALSE(lose().btnContinue->interactable && lose().btnReplay->interactable && lose().btnHome->interactable);
  EXPECT_EQ(Events("ad", {{"op", "ShowInterstitial"}}).size(), 1u);
  EXPECT_TRUE(level()->miniGame->activeSelf()) << "the finish waits for the popup to go";
  Run(0.3);
  EXPECT_FALSE(lose().Showing());
  EXPECT_FALSE(level()->miniGame->activeSelf());
  // The finish sequence takes several seconds between closing the mini-game and the win popup. By
  // its end both the level's index and its name are marked as passed.
  Run(4.6);
  EXPECT_EQ(Pref("pass_level2"), 1);
  EXPECT_EQ(Pref("TestLevel"), 1);
  EXPECT_TRUE(win().Showing());
}

TEST_F(Popups, ReplayRestartsTheMiniGameOnceThePopupHasGone) {
  Enter();
  Open(lose());
  int replays = 0;
  // The address of the counter is the listener's key. It must be removed before the test returns,
  // because the event outlives the local variable that the lambda refers to.
  ActionController::ReplayMiniGame.Add(&replays, [&replays] { ++replays; });
  Tap("LosePopup/btnReplay");
  EXPECT_EQ(replays, 0);
  Run(0.3);
  EXPECT_FALSE(lose().Showing());
  EXPECT_EQ(replays, 1);
  ActionController::ReplayMiniGame.Remove(&replays);
  EXPECT_EQ(Pref("pass_level0"), 0);
}

// Leaving through the lose popup must not add to the failure count, which stays 0 for level 3.
TEST_F(Popups, HomeFromTheLosePopupCountsNoFailure) {
  Enter(3);
  Open(lose());
  world->trace().ClearRecorded();
  Tap("LosePopup/btnHome");
  EXPECT_TRUE(Events("ad", {{"op", "ShowInterstitial"}}).empty());
  Run(1.6);
  EXPECT_EQ(world->activeSceneName(), "Home");
  EXPECT_EQ(Pref("level_fail3"), 0);
}

TEST_F(Popups, TheSkipPopupHoldsTheGameUntilItIsClosed) {
  Saves().SetInt("RateManager_IsCallShowRate", 1);
  Enter(1);
  Tap("topBar/btnSkipLevel");
  EXPECT_TRUE(skip().Showing());
  EXPECT_FLOAT_EQ(world->time().timeScale(), 0.0f);
  EXPECT_EQ(Events("ad", {{"op", "HideMrecCollap"}}).size(), 1u);
  EXPECT_EQ(Events("sound", {{"op", "oneshot"}, {"clip", "winPopup"}}).size(), 1u);
  // The time scale is 0 here, so the popup can finish opening only if its animation ignores game
  // time.
  Run(0.4);
  EXPECT_EQ(Events("ad", {{"op", "ShowMrec"}}).size(), 1u) << "it opens in real time";
  EXPECT_EQ(skip().curChar->name(), "TestLevel_Win");

  // The stand-in ad network has no rewarded ad: nothing follows but a disabled button.
  Tap("SkipLevelPopup/btnWatchAds");
  EXPECT_EQ(Events("ad", {{"op", "ShowRewarded"}, {"placement", ""}}).size(), 1u);
  EXPECT_FALSE(skip().btnWatchAds->interactable);
  Run(0.5);
  EXPECT_TRUE(skip().Showing());
  // No reward was earned, so the level must not advance.
  EXPECT_EQ(Pref(KeyController::CURRENT_LEVEL), 1);

  Tap("SkipLevelPopup/tapToClose");
  EXPECT_FLOAT_EQ(world->time().timeScale(), 0.0f) << "until the popup has gone";
  Run(0.3);
  EXPECT_FALSE(skip().Showing());
  // The scale comes back only after the hide animation. Restoring it on the tap would let the game
  // run on behind a popup still on screen.
  EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
  skip().Show(true);
  EXPECT_TRUE(skip().btnWatchAds->interactable) << "enabled again when shown again";
}

TEST_F(Popups, TheStartPopupGivesTheBannerBackOnceHidden) {
  // Sets the level up by hand, since Enter would already press the start button that this test is
  // about.
  WriteTestLevel();
  SetLevelNames(std::vector<std::string>(15, "TestLevel"));
  EnterLevelScene(0);
  Run(1.1);
  world->trace().ClearRecorded();
  Tap("StartPopup/btnStart");
  EXPECT_EQ(Events("sound", {{"op", "oneshot"}, {"clip", "btnNormal"}}).size(), 1u);
  EXPECT_TRUE(Events("ad", {{"op", "ShowBanner"}}).empty());
  Run(0.3);
  EXPECT_FALSE(popups().startPopup->Showing());
  EXPECT_EQ(Events("ad", {{"op", "ShowBanner"}, {"format", "mrec_banner"}, {"isInHome", false}}).size(), 1u);
}

TEST_F(Popups, APoseThatFailsToLoadLeavesThePopupWorking) {
  Enter(7);
  // Deleted after the level is entered but before the popup asks for it, so the load fails at
  // Show. Only the test's mirror of the assets is touched.
  std::filesystem::remove(mirror / "prefabs" / "poses" / "TestLevel_Win.json");
  Open(win());
  EXPECT_FALSE(win().curChar);
  const auto errors = Events("log", {{"level", "error"}});
  ASSERT_EQ(errors.size(), 1u);
  // A result of 0 from rfind with start 0 means that the message begins with this text.
  EXPECT_EQ(errors.front()["msg"].get<std::string>().rfind("Failed to load level: ", 0), 0u);
  // The button must still work without a pose: 7 moves on to 8.
  Tap("WinPopup/btnNext");
  EXPECT_EQ(Pref(KeyController::CURRENT_LEVEL), 8);
}

TEST_F(Popups, StartInLevelEntersTheLevelSceneAtThatIndex) {
  WriteTestLevel();
  SetLevelNames(std::vector<std::string>(15, "TestLevel"));
  // Fifteen names allow 0 to 14, so 15 and -1 lie just outside on either side. A refusal must also
  // leave no scene change running, which the sequence count shows.
  EXPECT_FALSE(StartInLevel(15));
  EXPECT_FALSE(StartInLevel(-1));
  EXPECT_EQ(world->sequences().CountOf(ChangeSceneController::Instance()), 0u);
  ASSERT_TRUE(StartInLevel(3));
  EXPECT_EQ(Pref(KeyController::CURRENT_LEVEL), 3);
  Run(1.7);
  EXPECT_EQ(world->activeSceneName(), "Game");
  EXPECT_TRUE(gameplay().curLevel);
  EXPECT_EQ(Events("analytics", {{"name", "level_start"}}).front()["params"]["level"], "Level_4");
}

}  // namespace
}  // namespace game::testing
