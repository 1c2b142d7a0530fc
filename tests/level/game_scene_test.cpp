// The level scene: entering it, the reveal, later loads behind the transition, the top bar's
// buttons and fireworks, and a level that cannot be loaded.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_space.h"
#include "frame/ChangeSceneController.h"
#include "frame/KeyController.h"
#include "frame/ShareUIController.h"
#include "frame/Stores.h"
#include "frame/TransitionScene.h"
#include "frame/UtilsMain.h"
#include "level/GameplayController.h"
#include "level/LevelLoadFailPanel.h"
#include "level/LevelStart.h"
#include "level/PopupsGameController.h"
#include "level/StartPopup.h"
#include "tests/level/level_fixture.h"

namespace game::testing {
namespace {

using engine::Json;

// Tolerances below are multiples of a 60 Hz frame, because a wait can end on the frame after its
// exact deadline.
constexpr double kFrame = 1.0 / 60.0;

// Gives all fifteen level slots the same small prefab, so a test can pick any index from 0 to 14
// without depending on real level art. Names are copied into the controller when the scene is
// built, so a test that wants others must set them before entering the scene.
class GameScene : public LevelTest {
 protected:
  GameScene() {
    WriteTestLevel();
    SetLevelNames(std::vector<std::string>(15, "TestLevel"));
  }
  TransitionScene& transition() { return *ShareUIController::Instance()->transitionScene; }
  // Matches on the animation name alone, whatever object played it. The counts of one cover or one
  // uncover hold only while nothing else in the scene plays an animation called "close" or "open".
  std::vector<Json> TransitionAnims(const std::string& name) { return Events("anim", {{"name", name}}); }
};

// Builds the shipped scene file directly instead of loading the registered "Game" scene, whose
// builder would overwrite the names with the test ones. Order matters because the saved level
// index picks from this list, so moving an entry changes which level a saved index opens.
TEST_F(GameScene, TheSceneFileNamesTheFifteenLevelsInOrder) {
  auto roots = assets->BuildScene(engine::DefaultAssetsFolder() / "scenes" / "Game.json");
  ASSERT_EQ(roots.size(), 1u);
  auto* g = roots.front()->GetComponentInChildren<GameplayController>(true);
  ASSERT_NE(g, nullptr);
  const std::vector<std::string> expected = {"Dragon",  "Creamy", "Pinki",   "Clurk", "Bandy",
                                             "Garnold", "Grew",   "Weldy",   "Ice",   "Jelly",
                                             "LossPC",  "Tele",   "Vineria", "Wenda", "Raddy"};
  EXPECT_EQ(g->nameChars, expected);
}

TEST_F(GameScene, LoadsAndLaysOutHeadlessWithoutAWarning) {
  LoadScene("Game");
  Run(1.5);
  // Any log entry fails the test, not just warnings. The front() call in the message is only
  // reached when the list is not empty, since a passing check never evaluates what is streamed
  // after it.
  EXPECT_TRUE(Events("log").empty()) << Events("log").front().dump();
  auto& g = gameplay();
  ASSERT_TRUE(g.topBar && g.btnHome && g.btnSetting && g.btnSkipLevel && g.btnHideUI && g.canvas);
  ASSERT_TRUE(g.fireWorkLeft && g.fireWorkRight && g.panelLoadFail && g.curLevel);
  auto& p = popups();
  EXPECT_TRUE(p.winPopup && p.losePopup && p.startPopup && p.skipLevelPopup);

  // The top bar along the top edge, the options bar along the bottom, both full width.
  const auto top = engine::CanvasRectOf(*g.topBar);
  // Canvas coordinates are 1080 by 1920 with y growing upwards, so the top edge is y + h = 1920
  // and the options bar rests at y = 0.
  EXPECT_NEAR(top.y + top.h, 1920.0f, 0.5f);
  EXPECT_NEAR(top.w, 1080.0f, 0.5f);
  const auto bar = engine::CanvasRectOf(*Find("options"));
  EXPECT_NEAR(bar.y, 0.0f, 0.5f);
  EXPECT_NEAR(bar.w, 1080.0f, 0.5f);
  // Option slots sit inside the bar, left to right.
  float lastX = -1.0f;
  // Starting lastX at -1 lets the first slot sit at x = 0. The check orders the left edges and
  // keeps each slot within the bar's height; it does not measure gaps between slots.
  for (int i = 0; i < 5; ++i) {
    const auto slot = engine::CanvasRectOf(*Find("options/ItemOptionUI" + std::to_string(i)));
    EXPECT_GT(slot.x, lastX);
    EXPECT_GE(slot.y, bar.y);
    EXPECT_LE(slot.y + slot.h, bar.y + bar.h);
    lastX = slot.x;
  }
}

TEST_F(GameScene, EnteringFromHomeLoadsTheLevelAndRevealsIt) {
  SetPref(KeyController::CURRENT_LEVEL, 3);
  ChangeSceneController::Instance()->LoadScene("Game", true);
  Run(1.6);
  ASSERT_EQ(world->activeSceneName(), "Game");
  // The level arrives some frames after its scene. The poll is bounded, so a level that never
  // comes fails the assertion below instead of hanging the run.
  for (int i = 0; i < 10 && !gameplay().curLevel; ++i) Frames(1);
  ASSERT_TRUE(gameplay().curLevel);
  EXPECT_EQ(gameplay().curLevel->name(), "TestLevel");
  EXPECT_EQ(gameplay().curLevel->parent(), &gameplay().gameObject());
  EXPECT_EQ(gameplay().nameAddressable, "TestLevel");
  // The start popup becoming active marks the moment of the reveal, and the banner delay below is
  // measured from it.
  const auto revealed = TimeOf("active", {{"path", "GameCanvas/PopupsGameController/StartPopup"}, {"value", true}});
  ASSERT_TRUE(revealed);

  EXPECT_EQ(Events("analytics", {{"name", "level_start"}}).size(), 1u);
  // Analytics count levels from 1 while the saved index counts from 0, so index 3 is reported as
  // Level_4.
  EXPECT_EQ(Events("analytics", {{"name", "level_start"}}).front()["params"]["level"], "Level_4");
  EXPECT_TRUE(popups().startPopup->Showing());
  // Only the scene switcher covered the screen; it uncovers once the level is there.
  EXPECT_EQ(TransitionAnims("close").size(), 1u);
  EXPECT_EQ(TransitionAnims("open").size(), 1u);
  EXPECT_FALSE(UtilsMain::loadLevelEnd) << "the switcher clears the flag once it has seen it";

  Run(1.1);
  const auto banner = TimeOf("ad", {{"op", "ShowBanner"}, {"format", "banner"}});
  ASSERT_TRUE(banner);
  EXPECT_NEAR(*banner - *revealed, 1.0, 2 * kFrame);
  EXPECT_TRUE(gameplay().isEnterIngame);
  EXPECT_EQ(TransitionAnims("open").size(), 1u) << "the controller did not cover, so it does not uncover";
  Run(1.0);
  EXPECT_FALSE(transition().OnScreen());
}

// The two flags drive different buttons: the rating offer decides the skip button, and passing
// level 0 decides the settings button. Running all four combinations shows that neither flag leaks
// into the other's button.
struct RevealCase {
  bool rateOffered;
  bool levelZeroPassed;
};

class GameSceneReveal : public GameScene, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(GameSceneReveal, SkipAndSettingsButtonsFollowTheRatingOfferAndTheFirstLevel) {
  const auto c = GetParam();
  Saves().SetInt("RateManager_IsCallShowRate", c.rateOffered ? 1 : 0);
  SetPref("pass_level0", c.levelZeroPassed ? 1 : 0);
  // Entering level 2 rather than level 0 shows that the settings button depends on the first
  // level's flag, not on the level being played. Both flags have to be stored before this call,
  // since the buttons are checked right after the reveal.
  EnterLevelScene(2);
  EXPECT_EQ(gameplay().btnSkipLevel->gameObject().activeSelf(), c.rateOffered);
  EXPECT_EQ(gameplay().btnSetting->gameObject().activeSelf(), c.levelZeroPassed);
}

INSTANTIATE_TEST_SUITE_P(Flags, GameSceneReveal,
                         ::testing::Values(RevealCase{false, false}, RevealCase{true, false}, RevealCase{false, true},
                                           RevealCase{true, true}));

TEST_F(GameScene, ALaterLoadSwapsTheLevelBehindTheTransition) {
  EnterLevelScene(0);
  // Lets the entry's own transition finish, so the single "close" counted below belongs to
  // LoadLevel.
  Run(2.5);
  // A handle turns false once its object is destroyed, which lets the test see when the old level
  // goes; a raw pointer would dangle.
  engine::Handle<engine::GameObject> first = gameplay().curLevel.Get();
  world->trace().ClearRecorded();
  const double start = Now();
  // A non-zero step is stored first, otherwise the reset to 0 checked below would prove nothing.
  SetPref(KeyController::CURRENT_STEP, 3);
  gameplay().LoadLevel();
  Frames(1);
  EXPECT_TRUE(transition().OnScreen());
  EXPECT_EQ(TransitionAnims("close").size(), 1u);
  // The two runs bracket the 1.5 s cover: about 1.42 s after the call the old level is still
  // there, and at about 1.62 s it is gone.
  Run(1.4);
  EXPECT_TRUE(first) << "the old level stays until the screen is covered";
  Run(0.2);
  EXPECT_FALSE(first);
  for (int i = 0; i < 5 && !gameplay().curLevel; ++i) Frames(1);
  ASSERT_TRUE(gameplay().curLevel);
  EXPECT_EQ(Pref(KeyController::CURRENT_STEP), 0) << "a new level controller starts at step 0";
  const auto start2 = TimeOf("analytics", {{"name", "level_start"}});
  ASSERT_TRUE(start2);
  EXPECT_NEAR(*start2 - start, 1.5, 2 * kFrame);
  Run(1.2);
  const auto open = TimeOf("anim", {{"name", "open"}});
  ASSERT_TRUE(open);
  // Accepts an uncover between about 0.97 s and 1.07 s after the level start: one second plus a
  // frame, give or take three frames.
  EXPECT_NEAR(*open - *start2, 1.0 + kFrame, 3 * kFrame) << "uncovered 1 s after the new level arrived";
}

TEST_F(GameScene, HighLevelKeepsTheHighestLevelIndexEverLoaded) {
  ASSERT_FALSE(Saves().Has("high_level"));
  EnterLevelScene(0);
  // The default of -1 separates a stored 0 from a missing key, which the assertion above showed to
  // be the starting state.
  EXPECT_EQ(Saves().GetInt("high_level", -1), 0) << "a first level is written even at index 0";
  struct Load {
    int level;
    int high;
  };
  // Level 6 raises the record, level 2 must leave it at 6, and level 9 raises it again. Each pass
  // first waits 2.5 s so the previous transition is over before the next load starts.
  for (const Load l : {Load{6, 6}, Load{2, 6}, Load{9, 9}}) {
    Run(2.5);
    SetPref(KeyController::CURRENT_LEVEL, l.level);
    gameplay().LoadLevel();
    Run(1.6);
    EXPECT_EQ(Saves().GetInt("high_level", -1), l.high) << "after loading level " << l.level;
  }
}

TEST_F(GameScene, FireworksLogTheStepAndShowForTwoSeconds) {
  EnterLevelScene(5);
  world->trace().ClearRecorded();
  gameplay().ShowFireWork();
  const auto complete = Events("analytics", {{"name", "level_complete"}});
  ASSERT_EQ(complete.size(), 1u);
  EXPECT_EQ(complete.front()["params"]["level"], "Level_6");
  EXPECT_EQ(Events("sound", {{"op", "oneshot"}, {"clip", "stepComplete"}, {"vol", 1.0}}).size(), 1u);
  EXPECT_TRUE(gameplay().fireWorkLeft->activeSelf());
  EXPECT_TRUE(gameplay().fireWorkRight->activeSelf());
  // Checks at 1.95 s and 2.05 s bracket the two seconds, so fireworks that end early or late both
  // fail.
  Run(1.95);
  EXPECT_TRUE(gameplay().fireWorkLeft->activeSelf());
  Run(0.1);
  EXPECT_FALSE(gameplay().fireWorkLeft->activeSelf());
  EXPECT_FALSE(gameplay().fireWorkRight->activeSelf());
}

TEST_F(GameScene, HomeCountsAFailureEachTimeAndLeavesAfterTheInterstitial) {
  // The second visit enters the same level again to show that the failure count is stored across
  // scenes: the first exit reports 1, the next 2.
  for (int visit = 1; visit <= 2; ++visit) {
    EnterLevelScene(4);
    Tap("StartPopup/btnStart");
    Run(0.5);
    // Clearing on each visit keeps the expected event counts at one; otherwise the second pass
    // would also find the first visit's events.
    world->trace().ClearRecorded();
    Tap("topBar/btnHome");
    EXPECT_FALSE(gameplay().btnHome->interactable);
    // The stored key uses the index from 0 and the analytics name counts from 1, so level_fail4
    // goes with Level_5. The count is sent to analytics as text, hence to_string below.
    EXPECT_EQ(Pref("level_fail4"), visit);
    const auto fail = Events("analytics", {{"name", "level_fail"}});
    ASSERT_EQ(fail.size(), 1u);
    EXPECT_EQ(fail.front()["params"]["level"], "Level_5");
    EXPECT_EQ(fail.front()["params"]["failcount"], std::to_string(visit));
    EXPECT_EQ(Events("sound", {{"op", "oneshot"}, {"clip", "btnNormal"}}).size(), 1u);
    EXPECT_EQ(Events("music", {{"op", "stop"}, {"clip", "musicGame"}}).size(), 1u);
    EXPECT_EQ(Events("ad", {{"op", "ShowInterstitial"}, {"placement", ""}, {"ignoreCapping", false}}).size(), 1u);
    Run(1.6);
    EXPECT_EQ(world->activeSceneName(), "Home");
  }
}

TEST_F(GameScene, HideUiTwiceRestoresTheTopBarAndTheButton) {
  EnterLevelScene(0);
  auto& g = gameplay();
  auto* image = g.btnHideUI->gameObject().GetComponent<engine::Image>();
  auto* icon = g.btnHideUI->gameObject().child(0);
  Tap("StartPopup/btnStart");
  Run(0.5);
  Tap("btnHideUI");
  EXPECT_TRUE(g.isHidingUI);
  EXPECT_FALSE(g.topBar->activeSelf());
  EXPECT_FALSE(icon->activeSelf());
  // Only the alpha drops to 0. The button's object has to stay active, because the next tap on it
  // is the way back to the visible UI.
  EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 0}));
  Tap("btnHideUI");  // still hit while transparent
  EXPECT_FALSE(g.isHidingUI);
  EXPECT_TRUE(g.topBar->activeSelf());
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(GameScene, ALevelThatFailsToLoadOpensTheScreenAndOffersHome) {
  // Index 0 now names a level with no prefab, so the scene itself loads and only the level inside
  // it fails.
  SetLevelNames({"NoSuchLevel"});
  EnterLevelScene(0);
  Frames(2);
  const auto errors = Events("log", {{"level", "error"}});
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 is a starts-with test: it returns 0 only when the message begins with
  // this text.
  EXPECT_EQ(errors.front()["msg"].get<std::string>().rfind("Failed to load level: ", 0), 0u);
  EXPECT_NE(errors.front()["msg"].get<std::string>().find("NoSuchLevel"), std::string::npos);
  EXPECT_TRUE(gameplay().panelLoadFail->Showing());
  EXPECT_FALSE(popups().startPopup->Showing());
  EXPECT_FALSE(gameplay().isEnterIngame);
  Run(1.2);
  EXPECT_FALSE(transition().OnScreen()) << "never left on a covered screen";
  EXPECT_EQ(world->sequences().CountOf(ChangeSceneController::Instance()), 0u) << "the switch stopped waiting";

  world->trace().ClearRecorded();
  Tap("panelLoadFail/btnHome");
  Run(1.6);
  EXPECT_EQ(world->activeSceneName(), "Home");
  // Leaving through the failure panel differs from the top bar's home button: no interstitial is
  // shown and no failure is counted against the player.
  EXPECT_TRUE(Events("ad", {{"op", "ShowInterstitial"}}).empty());
  EXPECT_EQ(Pref("level_fail0"), 0);
}

TEST_F(GameScene, AFailedLevelEnteredFromBootIsUncoveredOnceByTheSwitcher) {
  world->RegisterScene("Loading", [](engine::World&, engine::Scene&) {});
  LoadScene("Loading");
  SetLevelNames({"NoSuchLevel"});
  // Cleared before the switch starts, so the one "open" counted below covers this whole entry and
  // nothing from loading the scene above.
  world->trace().ClearRecorded();
  ASSERT_TRUE(StartInLevel(0));
  Run(3.7);
  EXPECT_TRUE(gameplay().panelLoadFail->Showing());
  EXPECT_EQ(TransitionAnims("open").size(), 1u) << "two uncovers would race the next cover";
  EXPECT_FALSE(transition().OnScreen());
}

TEST_F(GameScene, ALaterLoadThatFailsUncoversThePanelToo) {
  std::vector<std::string> names(15, "TestLevel");
  // Only index 7 is broken. Level 6 loads normally, so the failure happens in a later LoadLevel
  // call, where the controller covered the screen and no scene switch is there to uncover it.
  names[7] = "NoSuchLevel";
  SetLevelNames(names);
  EnterLevelScene(6);
  Run(2.5);
  SetPref(KeyController::CURRENT_LEVEL, 7);
  gameplay().LoadLevel();
  Run(1.6);
  for (int i = 0; i < 5 && !gameplay().panelLoadFail->Showing(); ++i) Frames(1);
  EXPECT_TRUE(gameplay().panelLoadFail->Showing());
  EXPECT_FALSE(gameplay().curLevel);
  Run(1.1);
  EXPECT_FALSE(transition().OnScreen());
}

}  // namespace
}  // namespace game::testing
