// The settings opened during a hat-search walk pause the walk, which then goes on where it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/headless_run.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::testing::RunHeadless;
using engine::testing::TempDir;

std::string Script(const char* name) {
  std::ifstream in(std::string(MENDABLES_SOURCE_DIR) + "/tests/scripts/" + name);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(HatSearchSettings, AWalkPausesWhileTheSettingsAreOpenAndKeepsItsLength) {
  TempDir dir;
  // Level 0 is played first in the same folder, so the level 1 run starts on the save it leaves.
  const auto dragon = RunHeadless(Script("Dragon.script"), dir.path(), "--level 0");
  ASSERT_EQ(dragon.status, 0) << dragon.stderrText;
  const auto run = RunHeadless(Script("HatSearchSettings.script"), dir.path(), "--level 1");
  ASSERT_EQ(run.status, 0) << run.stderrText;

  // The path pins the checks to one candidate, so the travel of another cannot be mistaken for it.
  const nlohmann::json walker = {{"path", "GameCanvas/GameplayController/Creamy/miniGame/candidates/SearchHat1"}};
  // Adds the operation to a copy of the path filter and returns the time of the first match, or
  // -1. A missing event thus breaks the chain of increasing times asserted below.
  auto at = [&](const char* op) {
    auto fields = walker;
    fields["op"] = op;
    const auto* e = run.First("tween", fields);
    return e ? e->at("t").get<double>() : -1.0;
  };
  const double start = at("start"), pause = at("pause"), resume = at("resume"), done = at("complete");
  ASSERT_GT(start, 0);
  ASSERT_GT(pause, start);
  ASSERT_GT(resume, pause + 2.5) << "the settings stayed open about 3 s";
  // Adds the two walking stretches and leaves out the pause. A start at 10, pause at 12, resume at
  // 15 and end at 18 would give 2 + 3 = 5.
  EXPECT_NEAR((pause - start) + (done - resume), 5.0, 0.05) << "the walk lasts its 5 s of game time";
  const auto* stop = run.First("timescale", {{"value", 0.0}});
  ASSERT_NE(stop, nullptr);
  // The tolerance is far below one frame, so both events must carry practically the same time.
  EXPECT_NEAR(stop->at("t").get<double>(), pause, 1e-9) << "the walk pauses with the game";
  EXPECT_NE(run.First("active", {{"path", "GameCanvas/PopupsGameController/WinPopup"}, {"value", true}}), nullptr);
}

}  // namespace
