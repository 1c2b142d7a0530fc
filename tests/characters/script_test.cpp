// The real game, headless, played by the scripts of tests/scripts from the first option to the
// win popup's next; the trace must show every step at the times its sequence gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/asset_catalogue.h"
#include "tests/characters/beats.h"
#include "tests/support/headless_run.h"
#include "tests/support/temp_dir.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using engine::testing::HeadlessRun;

constexpr double kFrame = 1.0 / 60.0 + 0.002;

// The shell's status for a program it cannot find: the game has not been built.
constexpr int kNoSuchProgram = 127;

// One run per level for the whole program: the scripts take a minute of game time each.
const HeadlessRun& RunOf(const std::string& level, int index) {
  static std::map<std::string, HeadlessRun> runs;
  auto it = runs.find(level);
  if (it != runs.end()) return it->second;
  const fs::path script = engine::DefaultAssetsFolder().parent_path() / "tests" / "scripts" / (level + ".script");
  std::ifstream in(script);
  std::stringstream text;
  text << in.rdbuf();
  engine::testing::TempDir save;
  return runs.emplace(level, engine::testing::RunHeadless(text.str(), save.path(), "--level " + std::to_string(index)))
      .first->second;
}

class LevelScript : public ::testing::Test {
 protected:
  void Play(const std::string& level, int index) {
    run_ = &RunOf(level, index);
    if (run_->status == kNoSuchProgram) GTEST_SKIP() << "build the game (target mendables) first";
    ASSERT_EQ(run_->status, 0) << run_->stderrText;
    level_ = level;
  }
  const std::vector<Json>& events() const { return run_->trace; }
  double TimeOf(std::string_view kind, const Json& fields, double since = 0.0) const {
    const auto t = FirstTime(events(), kind, fields, since);
    if (!t) ADD_FAILURE() << "no " << kind << " " << fields.dump();
    return t.value_or(-1.0);
  }
  void ExpectSequence(const std::string& sequence) const {
    SCOPED_TRACE(sequence);
    const auto beats = StepBeats(sequence, PrefabClips(level_));
    const auto start = FirstTime(events(), beats.front().kind, beats.front().fields);
    ASSERT_TRUE(start) << "the sequence never started";
    ExpectBeats(events(), beats, *start);
  }
  std::size_t Count(std::string_view kind, const Json& fields) const { return Matching(events(), kind, fields).size(); }

  // Four completions, each a level-complete event; the bar comes back after the first three only.
  void ExpectFourStepsAndNoFifth(const std::string& levelName) const {
    EXPECT_EQ(Count("analytics", {{"name", "level_complete"}, {"params", {{"level", levelName}}}}), 4u);
    // This level's steps: those before the win popup (next starts the following level at 0).
    const double popup = TimeOf("active", {{"path", "PopupsGameController/WinPopup"}, {"value", true}});
    std::vector<int> values;
    for (const auto& e : Matching(events(), "pref", {{"key", "current_step"}}))
      if (e["t"].get<double>() <= popup) values.push_back(e["value"].get<int>());
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 4}));
    const double fourth = TimeOf("pref", {{"key", "current_step"}, {"value", 4}});
    EXPECT_EQ(Count("animator", {{"path", level_ + "/options"}, {"state", "Show"}}), 3u);
    EXPECT_TRUE(Matching(events(), "animator", {{"path", level_ + "/options"}, {"state", "Show"}}, fourth).empty());
  }

  // DoiMu (the mini-game switched off) to the win popup: 0.5 + 2 + 1 + 1 s; the level passed and
  // the character's key set in that frame; next stores the following level.
  void ExpectFinishAndNext(int index) const {
    const double doiMu = TimeOf("active", {{"path", level_ + "/miniGame"}, {"value", false}});
    const double popup = TimeOf("active", {{"path", "PopupsGameController/WinPopup"}, {"value", true}}, doiMu);
    EXPECT_NEAR(popup - doiMu, 4.5, kFrame);
    EXPECT_NEAR(TimeOf("pref", {{"key", "pass_level" + std::to_string(index)}, {"value", 1}}), popup, 1e-6);
    EXPECT_NEAR(TimeOf("pref", {{"key", level_}, {"value", 1}}), popup, 1e-6);
    EXPECT_GT(TimeOf("pref", {{"key", "current_level"}, {"value", index + 1}}, popup), popup);
    TimeOf("analytics", {{"name", "level_start"}, {"params", {{"level", "Level_" + std::to_string(index + 2)}}}},
           popup);
  }

  const HeadlessRun* run_ = nullptr;
  std::string level_;
};

class DragonScript : public LevelScript {
 protected:
  void SetUp() override { Play("Dragon", 0); }
};

TEST_F(DragonScript, EachStepPlaysAtTheTimesOfItsSequence) {
  for (const char* step : {"Step1Dragon", "Step2Dragon", "Step3Dragon", "Step4Dragon"}) ExpectSequence(step);
}

TEST_F(DragonScript, FourStepsCompleteAndNoFifthIsOffered) { ExpectFourStepsAndNoFifth("Level_1"); }

// One hit loses the attempt: one failure counted, the lose popup; replay, and the next attempt
// climbs to the hat.
TEST_F(DragonScript, TheMiniGameIsLostOnceThenReplayedAndWon) {
  const auto fails = Matching(events(), "analytics", {{"name", "level_fail"}});
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0]["params"], (Json{{"level", "Level_1"}, {"failcount", "1"}}));
  EXPECT_EQ(Count("pref", {{"key", "level_fail0"}, {"value", 1}}), 1u);
  const double lost = TimeOf("active", {{"path", "PopupsGameController/LosePopup"}, {"value", true}});
  const double won = TimeOf("sound", {{"op", "oneshot"}, {"clip", "hat"}}, lost);
  EXPECT_GT(won, lost);
  EXPECT_NEAR(TimeOf("active", {{"path", "Dragon/miniGame"}, {"value", false}}, won) - won, 0.5, kFrame);
}

TEST_F(DragonScript, TheFinishEndsOnTheWinPopupAndNextGoesOn) { ExpectFinishAndNext(0); }

class CreamyScript : public LevelScript {
 protected:
  void SetUp() override { Play("Creamy", 1); }
};

TEST_F(CreamyScript, EachStepPlaysAtTheTimesOfItsSequence) {
  for (const char* step :
       {"Step1Creamy", "IE_MakeStep2", "Step3aCreamy", "Step3bCreamy", "Step5Creamy drops", "Step5Creamy syringe"})
    ExpectSequence(step);
}

TEST_F(CreamyScript, FourStepsCompleteAndNoFifthIsOffered) { ExpectFourStepsAndNoFifth("Level_2"); }

// The hat search: the wrong critter ends at a cactus, the right one finds the hat.
TEST_F(CreamyScript, TheHatSearchGoesOnAfterAWrongPick) {
  const double wrong = TimeOf("sound", {{"op", "oneshot"}, {"clip", "die"}});
  TimeOf("active", {{"path", "SearchHat1/fxBlood"}, {"value", true}});
  const double found = TimeOf("sound", {{"op", "oneshot"}, {"clip", "hat"}}, wrong);
  EXPECT_NEAR(TimeOf("active", {{"path", "Creamy/miniGame"}, {"value", false}}, wrong), found, 1e-6);
  EXPECT_TRUE(Matching(events(), "analytics", {{"name", "level_fail"}}).empty());
}

TEST_F(CreamyScript, TheFinishEndsOnTheWinPopupAndNextGoesOn) { ExpectFinishAndNext(1); }

}  // namespace
}  // namespace game::testing
