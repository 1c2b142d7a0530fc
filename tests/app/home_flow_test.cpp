// The home screen and the settings end to end, through the real binary: the first session on a
// fresh save folder (tests/scripts/Tutorial.script), then the settings in the level scene on the
// save it leaves behind (tests/scripts/Settings.script). Every check reads the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::testing::HeadlessRun;
using engine::testing::RunHeadless;
using engine::testing::TempDir;
using Json = nlohmann::json;

// The largest index stands for "not found". A search that starts from it finds nothing either, so
// in a chain of searches, asserting the last result also covers the earlier ones.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// One frame at 60 per second. The timing checks allow 1.5 frames, which is 0.025 s.
constexpr double kFrame = 1.0 / 60.0;

std::string ReadScript(const std::string& name) {
  // Tests run in the source tree, and the asset folder they are given sits beside tests/.
  const char* assets = std::getenv("MENDABLES_ASSETS");
  // The script folder is found beside the asset folder: assets at /src/assets give
  // /src/tests/scripts. Without the variable the path is relative to the working directory.
  const std::filesystem::path dir = assets ? std::filesystem::path(assets).parent_path() / "tests" / "scripts"
                                           : std::filesystem::path("tests/scripts");
  std::ifstream in(dir / name);
  // A missing file becomes a script the game refuses, so the failure names the file.
  if (!in) return "script-not-found " + (dir / name).string() + "\n";
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A run's trace, read through the script commands that drove it.
class Trace {
 public:
  // Only a reference to the run's events is kept, so the run must outlive this object. The suite's
  // runs do, as they stay until the teardown.
  explicit Trace(const HeadlessRun& run) : events_(run.trace) {}

  // Access is range-checked, so indexing with kNone throws; tests assert that an index was found
  // before they read through it.
  const Json& operator[](std::size_t i) const { return events_.at(i); }
  std::size_t size() const { return events_.size(); }

  // The first event at or after `from` whose fields hold these values; kNone when there is none.
  std::size_t Find(const Json& fields, std::size_t from = 0) const {
    for (std::size_t i = from; i < events_.size(); ++i)
      if (Holds(events_[i], fields)) return i;
    return kNone;
  }
  // The script event that started `cmd`, the first at or after `from`.
  std::size_t Command(const std::string& cmd, std::size_t from = 0) const {
    // The whole command text must be equal, so "tap ItemLevelUI1" does not match a tap on
    // ItemLevelUI10.
    return Find({{"ev", "script"}, {"cmd", cmd}}, from);
  }
  // Events strictly between two indices that hold these fields.
  std::vector<Json> Between(std::size_t from, std::size_t to, const Json& fields = Json::object()) const {
    std::vector<Json> out;
    // The end is clamped to the trace, so kNone as `to` means up to the last event.
    for (std::size_t i = from + 1; i < std::min(to, events_.size()); ++i)
      if (Holds(events_[i], fields)) out.push_back(events_[i]);
    return out;
  }
  // What the game did in answer to the command at `at`: everything up to the next command.
  std::vector<Json> Reply(std::size_t at, const Json& fields = Json::object()) const {
    // After the script's last command the search for the next one gives kNone, and the reply then
    // runs to the end of the trace.
    return Between(at, Find({{"ev", "script"}}, at + 1), fields);
  }
  // Game seconds between two trace times: real time weighted by the time scale then in force.
  double GameSeconds(double from, double to) const {
    // The part of [a, b] that lies inside [from, to], or 0 when they do not meet.
    auto overlap = [&](double a, double b) { return std::max(0.0, std::min(b, to) - std::max(a, from)); };
    // Time starts at scale 1 from 0. Each timescale event closes a stretch at the old scale and
    // opens the next one. From 8 to 16 with a stop at 10 and a restart at 14, the sum is 2 + 0 + 2
    // = 4 game seconds.
    double scale = 1.0, since = 0.0, game = 0.0;
    for (const Json& e : events_) {
      if (e["ev"] != "timescale") continue;
      const double t = e["t"].get<double>();
      game += scale * overlap(since, t);
      scale = e["value"].get<double>();
      since = t;
    }
    // The stretch after the last change has no closing event, so it is added here.
    return game + scale * overlap(since, to);
  }

 private:
  // A partial match: fields of the event that are not asked for are ignored, and an empty filter
  // accepts every event.
  static bool Holds(const Json& e, const Json& fields) {
    for (const auto& [key, value] : fields.items())
      if (!e.contains(key) || e[key] != value) return false;
    return true;
  }
  const std::vector<Json>& events_;
};

double TimeOf(const Trace& trace, std::size_t i) { return trace[i]["t"].get<double>(); }

std::string Dump(const std::vector<Json>& events) {
  std::string out;
  for (const Json& e : events) out += "\n  " + e.dump();
  return out;
}

// Shares two finished runs between all the tests, which only read their traces. The tests
// therefore do not depend on each other's order, and a failed session shows up in each test that
// asserts its status.
class HomeFlow : public ::testing::Test {
 protected:
  // Both sessions run once for the suite: the settings session needs the save the first one leaves.
  static void SetUpTestSuite() {
    save_ = std::make_unique<TempDir>();
    tutorial_ = std::make_unique<HeadlessRun>(RunHeadless(ReadScript("Tutorial.script"), save_->path()));
    // This run must come second and use the same folder, because it starts from the save written
    // by the first.
    settings_ = std::make_unique<HeadlessRun>(RunHeadless(ReadScript("Settings.script"), save_->path()));
  }
  static void TearDownTestSuite() {
    settings_.reset();
    tutorial_.reset();
    save_.reset();
  }

  static const HeadlessRun& tutorialRun() { return *tutorial_; }
  static const HeadlessRun& settingsRun() { return *settings_; }
  // The Trace is returned by value but refers to the static run, so it stays usable for the whole
  // test.
  static Trace Tutorial() { return Trace(*tutorial_); }
  static Trace Settings() { return Trace(*settings_); }

  // Where the first session comes back to the home screen from the win popup.
  static std::size_t HomeAfterTheWin(const Trace& trace) {
    // The search starts at the tap, because the boot has already produced an earlier Home scene
    // event.
    const std::size_t tap = trace.Command("tap WinPopup/btnHome");
    return tap == kNone ? kNone : trace.Find({{"ev", "scene"}, {"name", "Home"}}, tap);
  }

 private:
  static inline std::unique_ptr<TempDir> save_;
  static inline std::unique_ptr<HeadlessRun> tutorial_;
  static inline std::unique_ptr<HeadlessRun> settings_;
};

// A macro and not a function: a fatal gtest assertion returns from the function it stands in,
// which here has to be the test itself.
#define ASSERT_RAN(run) ASSERT_EQ((run).status, 0) << (run).stderrText

TEST_F(HomeFlow, BothSessionsRunToTheEndOfTheirScriptsWithoutAWarning) {
  for (const HeadlessRun* run : {&tutorialRun(), &settingsRun()}) {
    // Non-fatal checks, so a failure in the first session does not hide the result of the second.
    EXPECT_EQ(run->status, 0) << run->stderrText;
    EXPECT_TRUE(run->Of("log").empty()) << Dump(run->Of("log"));
  }
}

TEST_F(HomeFlow, TutorialHomeAnswersNothingButTheButtonWithTheHand) {
  ASSERT_RAN(tutorialRun());
  const Trace trace = Tutorial();
  // Other level buttons, the settings, the music mix and a drag on the list: not a sound, a
  // preference, an ad request, a popup or a scene switch.
  const std::size_t first = trace.Command("tap ItemLevelUI1");
  const std::size_t hand = trace.Command("tap ItemLevelUI0");
  ASSERT_NE(first, kNone);
  ASSERT_NE(hand, kNone);
  std::vector<Json> answered;
  // The commands themselves and animation events are left out; any other event in this stretch
  // counts as an answer and fails the test.
  for (const Json& e : trace.Between(first, hand))
    if (e["ev"] != "script" && e["ev"] != "anim") answered.push_back(e);
  EXPECT_TRUE(answered.empty()) << Dump(answered);

  const auto reply = trace.Reply(hand);
  EXPECT_FALSE(trace.Reply(hand, {{"ev", "sound"}, {"op", "oneshot"}, {"clip", "btnConfirm"}}).empty()) << Dump(reply);
  EXPECT_FALSE(
      trace
          .Reply(hand,
                 {{"ev", "active"}, {"path", "HomeCanvas/scrollRect/content/ItemLevelUI0/hand"}, {"value", false}})
          .empty());
  EXPECT_FALSE(trace.Reply(hand, {{"ev", "pref"}, {"key", "current_level"}, {"value", 0}}).empty()) << Dump(reply);
  // Searched through the rest of the trace and not in the reply, since the scene switch may come
  // after the next command has started.
  EXPECT_NE(trace.Find({{"ev", "scene"}, {"name", "Game"}}, hand), kNone);
}

TEST_F(HomeFlow, TheTutorialEndsWhenTheWinPopupOpens) {
  ASSERT_RAN(tutorialRun());
  const Trace trace = Tutorial();
  const std::size_t win =
      trace.Find({{"ev", "active"}, {"path", "GameCanvas/PopupsGameController/WinPopup"}, {"value", true}});
  const std::size_t ended = trace.Find({{"ev", "pref"}, {"key", "show_tut_home"}});
  ASSERT_NE(win, kNone);
  ASSERT_NE(ended, kNone);
  EXPECT_EQ(trace[ended]["value"], 1);
  // Both events must carry the same "f" value, which is a tighter condition than being close in
  // time.
  EXPECT_EQ(trace[ended]["f"], trace[win]["f"]) << "written as the popup opens, not before or later";
  EXPECT_NE(trace.Find({{"ev", "pref"}, {"key", "pass_level0"}, {"value", 1}}), kNone);
}

TEST_F(HomeFlow, HomeFromTheWinPopupAsksForNoInterstitial) {
  ASSERT_RAN(tutorialRun());
  const Trace trace = Tutorial();
  const std::size_t tap = trace.Command("tap WinPopup/btnHome");
  const std::size_t home = HomeAfterTheWin(trace);
  ASSERT_NE(home, kNone);
  // Compares two searches: the first write of the key anywhere, and the first write of 1 after the
  // tap. An earlier write, or another value, makes the two indices differ.
  EXPECT_EQ(trace.Find({{"ev", "pref"}, {"key", "complete_tut_win"}}),
            trace.Find({{"ev", "pref"}, {"key", "complete_tut_win"}, {"value", 1}}, tap))
      << "first written by this tap, as 1";
  // Only the stretch from the tap to the arrival on Home is checked, so ad requests elsewhere in
  // the session do not matter.
  EXPECT_TRUE(trace.Between(tap, home, {{"ev", "ad"}, {"op", "ShowInterstitial"}}).empty());
  EXPECT_FALSE(
      trace.Between(tap, home, {{"ev", "active"}, {"path", "ShareUI/TransitionScene/transition"}, {"value", true}})
          .empty())
      << "with the transition";
}

TEST_F(HomeFlow, AfterTheTutorialTheSettingsOpenOnHomeWithoutPausing) {
  ASSERT_RAN(tutorialRun());
  const Trace trace = Tutorial();
  const std::size_t open = trace.Command("tap btnSetting", HomeAfterTheWin(trace));
  // Starts from the opening tap, so this one assertion also proves that the win, the return to
  // Home and the opening tap were found.
  const std::size_t close = trace.Command("tap SettingPopup/card/btnClose", open);
  ASSERT_NE(close, kNone);
  const auto reply = trace.Reply(open);
  EXPECT_FALSE(trace.Reply(open, {{"ev", "active"}, {"path", "ShareUI/SettingPopup"}, {"value", true}}).empty())
      << Dump(reply);
  EXPECT_FALSE(trace.Reply(open, {{"ev", "sound"}, {"clip", "normalPopup"}}).empty()) << Dump(reply);
  // Covers the whole time the popup is open and not just the reply to the tap, so a late change of
  // the time scale would be caught too.
  EXPECT_TRUE(trace.Between(open, close, {{"ev", "timescale"}}).empty()) << "only the level scene pauses";
  // Resume and quit belong to the level scene.
  for (const char* button : {"ShareUI/SettingPopup/card/btnQuit", "ShareUI/SettingPopup/card/btnResume"})
    EXPECT_FALSE(trace.Reply(open, {{"ev", "active"}, {"path", button}, {"value", false}}).empty()) << button;
  EXPECT_NE(trace.Find({{"ev", "active"}, {"path", "ShareUI/SettingPopup"}, {"value", false}}, close), kNone);
}

TEST_F(HomeFlow, AfterTheTutorialEveryLevelButtonOpensItsLevel) {
  ASSERT_RAN(tutorialRun());
  const Trace trace = Tutorial();
  // Starting after the return to Home skips the tutorial's own tap on ItemLevelUI0, which would
  // otherwise be taken for the first level.
  std::size_t from = HomeAfterTheWin(trace);
  ASSERT_NE(from, kNone);
  for (int level = 0; level < 15; ++level) {
    SCOPED_TRACE("ItemLevelUI" + std::to_string(level));
    const std::size_t tap = trace.Command("tap ItemLevelUI" + std::to_string(level), from);
    ASSERT_NE(tap, kNone);
    const auto reply = trace.Reply(tap);
    EXPECT_FALSE(trace.Reply(tap, {{"ev", "sound"}, {"op", "oneshot"}, {"clip", "btnConfirm"}}).empty()) << Dump(reply);
    EXPECT_FALSE(trace.Reply(tap, {{"ev", "pref"}, {"key", "current_level"}, {"value", level}}).empty()) << Dump(reply);
    // The level must open before the script restarts the game for the next one. A scene that never
    // opens gives kNone, the largest index, and fails. With no restart after a tap, it is enough
    // that the scene opens at all.
    EXPECT_LT(trace.Find({{"ev", "scene"}, {"name", "Game"}}, tap), trace.Command("restart", tap));
    // The next search goes on from this tap, so the script has to tap the levels in rising order.
    from = tap;
  }
}

TEST_F(HomeFlow, SettingsInTheLevelPauseARunningStepThatGoesOnWhereItWas) {
  ASSERT_RAN(settingsRun());
  const Trace trace = Settings();
  // The second Dragon step: from the pliers' contact, sounds at 1.5 and 5.5 s and done at 6.7 s of
  // game time.
  const std::size_t contact = trace.Find({{"ev", "anim"},
                                          {"path", "GameCanvas/GameplayController/Dragon/character"},
                                          {"name", "idle_3"},
                                          {"loop", false}});
  ASSERT_NE(contact, kNone);
  // The searches are chained: the stop must follow the contact and the restart must follow the
  // stop.
  const std::size_t pause = trace.Find({{"ev", "timescale"}, {"value", 0.0}}, contact);
  const std::size_t resume = trace.Find({{"ev", "timescale"}, {"value", 1.0}}, pause);
  const std::size_t done = trace.Find({{"ev", "pref"}, {"key", "current_step"}, {"value", 2}}, contact);
  ASSERT_NE(resume, kNone);
  ASSERT_NE(done, kNone);
  ASSERT_LT(resume, done) << "the pause fell inside the step";
  // Trace times are real time, so this measures how long the clock stood still, with a little room
  // below 4 s.
  EXPECT_GT(TimeOf(trace, resume) - TimeOf(trace, pause), 3.9) << "paused while the popup was up";
  EXPECT_FALSE(
      trace.Between(contact, pause, {{"ev", "active"}, {"path", "ShareUI/SettingPopup"}, {"value", true}}).empty())
      << "the settings stop the clock as they open";

  std::vector<double> beats;
  for (const Json& e : trace.Between(contact, done, {{"ev", "sound"}, {"op", "oneshot"}})) {
    if (e["clip"] == "btnNormal" || e["clip"] == "normalPopup") continue;  // the popup's own
    // The sound's own time is compared with the pause in real time, then converted to game seconds
    // since the contact, so the length of the pause drops out of the beats.
    const double t = e["t"].get<double>();
    EXPECT_FALSE(t >= TimeOf(trace, pause) && t <= TimeOf(trace, resume)) << "a step sound while paused: " << e.dump();
    beats.push_back(trace.GameSeconds(TimeOf(trace, contact), t));
  }
  // Asserted before indexing; it also rules out a sound that is played twice because of the pause.
  ASSERT_EQ(beats.size(), 2u);
  EXPECT_NEAR(beats[0], 1.5, 1.5 * kFrame);
  EXPECT_NEAR(beats[1], 5.5, 1.5 * kFrame);
  // The step's full length is measured the same way: a step that lost or repeated time over the
  // pause would miss 6.7 s.
  EXPECT_NEAR(trace.GameSeconds(TimeOf(trace, contact), TimeOf(trace, done)), 6.7, 1.5 * kFrame);
}

TEST_F(HomeFlow, MusicSwitchedBackOnDuringTheMiniGamePlaysItsTrackAtTwoTenths) {
  ASSERT_RAN(settingsRun());
  const Trace trace = Settings();
  const std::size_t miniGame = trace.Find({{"ev", "music"}, {"op", "play"}, {"clip", "musicMiniGame"}});
  const std::size_t off = trace.Command("tap SettingPopup/card/rowMusic/btnMusic", miniGame);
  // Both presses are the same command, so the search has to start one past the first or it would
  // find that one again.
  const std::size_t on = trace.Command("tap SettingPopup/card/rowMusic/btnMusic", off + 1);
  ASSERT_NE(miniGame, kNone);
  ASSERT_NE(on, kNone);
  EXPECT_FALSE(trace.Reply(off, {{"ev", "pref"}, {"key", "music"}, {"value", 0}}).empty()) << Dump(trace.Reply(off));
  EXPECT_FALSE(trace.Reply(off, {{"ev", "music"}, {"op", "stop"}}).empty()) << Dump(trace.Reply(off));

  EXPECT_FALSE(trace.Reply(on, {{"ev", "pref"}, {"key", "music"}, {"value", 1}}).empty()) << Dump(trace.Reply(on));
  const auto played = trace.Reply(on, {{"ev", "music"}, {"op", "play"}});
  // Exactly one start is expected, so a second track started by the same press would fail here.
  ASSERT_EQ(played.size(), 1u) << Dump(trace.Reply(on));
  EXPECT_EQ(played[0]["clip"], "musicMiniGame");
  // The volume is compared with a tolerance because 0.2 has no exact binary form.
  EXPECT_NEAR(played[0]["vol"].get<double>(), 0.2, 1e-6);
  EXPECT_FALSE(
      trace.Reply(on, {{"ev", "active"}, {"path", "ShareUI/SettingPopup/card/rowMusic/btnMusic/on"}, {"value", true}})
          .empty())
      << "the toggle shows its on picture";
}

TEST_F(HomeFlow, QuitFromTheLevelKeepsTheLevelMusicOnTheHomeScreen) {
  ASSERT_RAN(settingsRun());
  const Trace trace = Settings();
  const std::size_t quit = trace.Command("tap SettingPopup/card/btnQuit");
  ASSERT_NE(quit, kNone);
  const std::size_t home = trace.Find({{"ev", "scene"}, {"name", "Home"}}, quit);
  ASSERT_NE(home, kNone);
  std::size_t playing = kNone;
  // Walks backwards from just before the quit to the latest music event. The condition tests the
  // index before lowering it, so index 0 is still visited and the unsigned counter does not wrap
  // inside the loop.
  for (std::size_t i = quit; i-- > 0;)
    if (trace[i]["ev"] == "music") {
      playing = i;
      break;
    }
  ASSERT_NE(playing, kNone);
  // The last music event must be a start: a stop here would mean that no music was playing when
  // the level was left.
  EXPECT_EQ(trace[playing]["op"], "play");
  EXPECT_EQ(trace[playing]["clip"], "musicMiniGame");
  // Looks as far as the end of the trace, so music that changes only after Home has loaded fails
  // as well.
  EXPECT_TRUE(trace.Between(quit, trace.size(), {{"ev", "music"}}).empty())
      << "no stop, and no home track over it" << Dump(trace.Between(quit, trace.size(), {{"ev", "music"}}));
  // The clock must be running before Home appears, because the quit is pressed in the popup that
  // stopped it.
  EXPECT_FALSE(trace.Between(quit, home, {{"ev", "timescale"}, {"value", 1.0}}).empty()) << "the clock runs again";
  // Leaving through the settings must not be counted as a failed level, neither at the tap nor
  // later.
  EXPECT_TRUE(trace.Between(quit, trace.size(), {{"ev", "analytics"}, {"name", "level_fail"}}).empty());
}

}  // namespace
