/*
 * Starts the game headless with a short script and judges the boot by its trace. Each test has its
 * own temporary save folder, so it begins as a first launch. The checks compare the order of
 * events and their times, which hold only if the script ended with status 0; that is asserted
 * first.
 */
#include <gtest/gtest.h>

#include "tests/support/headless_run.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::testing::RunHeadless;
using engine::testing::TempDir;

// A missing event reads as -1, which fails the time comparisons below instead of dereferencing
// null.
double TimeOf(const nlohmann::json* e) { return e ? e->at("t").get<double>() : -1.0; }

TEST(Boot, FirstLaunchWritesDefaultsAsksForAnAppOpenAdAndReachesHomeWithoutATransition) {
  TempDir dir;
  const auto run = RunHeadless("wait-until scene name=Home within 10\nwait 2\n", dir.path());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  std::vector<std::string> keys;
  for (const auto& e : run.Of("pref")) keys.push_back(e["key"]);
  // The size is asserted first because the next check takes four elements from the front.
  ASSERT_GE(keys.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
            (std::vector<std::string>{"played_game", "sound", "music", "vibrate"}));
  const auto* aoa = run.First("ad", {{"op", "ShowAOA"}});
  ASSERT_NE(aoa, nullptr);
  EXPECT_EQ((*aoa)["isFirstTime"], false);
  const double home = TimeOf(run.First("scene", {{"name", "Home"}}));
  EXPECT_NEAR(home, 6.1, 0.05);
  EXPECT_LT(TimeOf(aoa), home);
  EXPECT_EQ(run.First("anim", {{"name", "close"}}), nullptr) << "the boot switch shows no transition";
  // The message is built only when the check fails, so front() is reached only when there is at
  // least one log event.
  EXPECT_TRUE(run.Of("log").empty()) << run.Of("log").front().dump();
}

TEST(Boot, ASecondLaunchWritesNoDefaults) {
  TempDir dir;
  const auto run =
      RunHeadless("wait-until scene name=Home within 10\nrestart\nwait-until scene name=Home within 10\n", dir.path());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  int defaults = 0;
  for (const auto& e : run.Of("pref"))
    if (e["key"] == "played_game") ++defaults;
  // The restart keeps the save folder, so the key written on the first launch is still there on
  // the second and the count stays at one.
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(run.Of("scene").size(), 4u) << "Loading, Home, Loading, Home";
}

TEST(Boot, EachReturnOfTheNetworkAddsTwoSecondsToTheTimeSpentOffline) {
  TempDir dir;
  const auto run =
      RunHeadless("wait 1\nnetwork off\nwait 3\nnetwork wifi\nwait-until scene name=Home within 20\n", dir.path());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  // The network is away from 1 s to 4 s. Home normally comes at 6.1 s, so 3 s offline and 2 s for
  // the one return make 11.1 s.
  EXPECT_NEAR(TimeOf(run.First("scene", {{"name", "Home"}})), 6.1 + 3 + 2, 0.05);
}

}  // namespace
