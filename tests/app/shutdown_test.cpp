// Ending a run while objects still have work to report: their last trace events come while the
// world is torn down, and the process must still end cleanly.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/headless_run.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::testing::RunHeadless;
using engine::testing::TempDir;

// Creamy's script up to its hat search, with a critter sent on its walk; then the run ends.
std::string CreamyUntilAWalkStarts() {
  std::ifstream in(std::string(MENDABLES_SOURCE_DIR) + "/tests/scripts/Creamy.script");
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  const auto cut = text.find("tap SearchHat1");
  EXPECT_NE(cut, std::string::npos) << "the Creamy script no longer sends SearchHat1";
  return text.substr(0, cut) + "tap SearchHat1\nwait 1\n";
}

TEST(Shutdown, QuittingDuringAHatSearchWalkEndsCleanly) {
  TempDir dir;
  for (const char* end : {"quit\n", ""}) {
    const auto run = RunHeadless(CreamyUntilAWalkStarts() + end, dir.path() / (end[0] ? "quit" : "end"), "--level 1");
    EXPECT_EQ(run.status, 0) << run.stderrText;
    ASSERT_FALSE(run.Of("tween").empty());
    // The walk's last word comes from the teardown, stamped with the run's own time.
    const auto& last = run.trace.back();
    EXPECT_GE(last["t"].get<double>(), run.Of("script").back()["t"].get<double>());
  }
}

}  // namespace
