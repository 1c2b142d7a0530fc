// Pinki's level played by the real headless game (tests/scripts/Pinki.script): the crane, the
// towel, the six hammer hits, the battery, then the ring game lost once on a ring's body,
// replayed and won on the hat. Everything is read back from the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/asset_catalogue.h"
#include "tests/characters/beats.h"
#include "tests/support/headless_run.h"
#include "tests/support/temp_dir.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using engine::testing::HeadlessRun;

constexpr double kFrame = 1.0 / 60.0 + 0.002;
constexpr int kNoSuchProgram = 127;
const std::string kLevel = "GameCanvas/GameplayController/Pinki";

// One run for the whole program: the script takes over a minute of game time.
const HeadlessRun& PinkiRun() {
  static const HeadlessRun run = [] {
    const fs::path script = engine::DefaultAssetsFolder().parent_path() / "tests" / "scripts" / "Pinki.script";
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    engine::testing::TempDir save;
    return engine::testing::RunHeadless(text.str(), save.path(), "--level 2");
  }();
  return run;
}

class PinkiScript : public ::testing::Test {
 protected:
  void SetUp() override {
    run_ = &PinkiRun();
    if (run_->status == kNoSuchProgram) GTEST_SKIP() << "build the game (target mendables) first";
    ASSERT_EQ(run_->status, 0) << run_->stderrText;
  }
  const std::vector<Json>& events() const { return run_->trace; }
  double TimeOf(std::string_view kind, const Json& fields, double since = 0.0) const {
    const auto t = FirstTime(events(), kind, fields, since);
    if (!t) ADD_FAILURE() << "no " << kind << " " << fields.dump() << " after " << since;
    return t.value_or(-1.0);
  }
  double AnimAt(const std::string& name, bool loop, double since = 0.0) const {
    return TimeOf("anim", {{"path", "Pinki/character"}, {"name", name}, {"loop", loop}}, since);
  }
  std::size_t Count(std::string_view kind, const Json& fields) const { return Matching(events(), kind, fields).size(); }

  const HeadlessRun* run_ = nullptr;
};

// The crane lowers Pinki, the claw button lifts it and the intro ends on "idle1" with the first
// completion; the towel completes in the frame of its release without touching the animation.
TEST_F(PinkiScript, TheCraneIntroAndTheTowel) {
  const double lowered = AnimAt("crane1", false);
  EXPECT_NEAR(AnimAt("idle2", true, lowered) - lowered, 1.3, kFrame);
  const double lift = AnimAt("crane2", false, lowered);
  const double rested = AnimAt("idle1", true, lift);
  EXPECT_NEAR(rested - lift, 1.3, kFrame);
  EXPECT_NEAR(TimeOf("pref", {{"key", "current_step"}, {"value", 1}}), rested, 1e-6);

  const double wiped = TimeOf("active", {{"path", "Pinki/character/blood"}, {"value", false}});
  EXPECT_LT(TimeOf("active", {{"path", "Pinki/character/bloodScratch"}, {"value", true}}), wiped);
  EXPECT_NEAR(TimeOf("pref", {{"key", "current_step"}, {"value", 2}}), wiped, 1e-6);
  EXPECT_NEAR(TimeOf("active", {{"path", "Pinki/step2"}, {"value", false}}), wiped, 1e-6);
  // No animation change from the towel's first stroke to the completion.
  const double wiping = TimeOf("active", {{"path", "Pinki/character/bloodScratch"}, {"value", true}});
  for (const auto& e : Matching(events(), "anim", {{"path", "Pinki/character"}}, wiping))
    EXPECT_GT(e["t"].get<double>(), wiped) << e.dump();
}

// Six hits in order: the swing, 0.3 s later the bone clip and the hit's bone animation, 0.033 s
// later the next resting loop; each hit hides its circle and shows the next. The third mirrors
// the hammer for the left side; the sixth completes the step.
TEST_F(PinkiScript, TheHammerSetsSixBonesRightThenLeft) {
  double since = 0.0;
  for (int hit = 1; hit <= 6; ++hit) {
    SCOPED_TRACE("hit " + std::to_string(hit));
    const double swing =
        TimeOf("animator", {{"path", "Pinki/step3/Step3Pinki"}, {"state", hit <= 3 ? "Right" : "Left"}}, since);
    const double bone = AnimAt("bone_" + std::to_string(hit), false, swing);
    EXPECT_NEAR(bone - swing, 0.3, kFrame);
    EXPECT_NEAR(TimeOf("sound", {{"op", "oneshot"}, {"clip", "hammer_bone"}}, swing), bone, 1e-6);
    const double rest = AnimAt("idle" + std::to_string(hit + 3), true, bone);
    EXPECT_NEAR(rest - bone, 0.033, kFrame);
    const std::string circle = "Pinki/character/circle";
    EXPECT_NEAR(TimeOf("active", {{"path", circle + std::to_string(hit - 1)}, {"value", false}}, swing), rest, 1e-6);
    if (hit < 6) {
      EXPECT_NEAR(TimeOf("active", {{"path", circle + std::to_string(hit)}, {"value", true}}, swing), rest, 1e-6);
    }
    since = rest + 1e-6;
  }
  EXPECT_EQ(Count("sound", {{"clip", "hammer_bone"}}), 6u);
  EXPECT_NEAR(TimeOf("pref", {{"key", "current_step"}, {"value", 3}}), since - 1e-6, 1e-6);
}

// The battery: "pin1" while held, then eaten, swallowed and a change of colour at 1.8 s and
// 0.7 s and 0.8 s, "idle11" with the fourth completion, and the ring game 1.5 s after it.
TEST_F(PinkiScript, TheBatteryIsSwallowedAndOpensTheRingGame) {
  const double held = AnimAt("pin1", true);
  const double eaten = AnimAt("pin2", false, held);
  EXPECT_NEAR(TimeOf("sound", {{"op", "oneshot"}, {"clip", "eatFruit"}}, held), eaten, 1e-6);
  const double swallowed = TimeOf("sound", {{"op", "oneshot"}, {"clip", "swallow"}}, eaten);
  EXPECT_NEAR(swallowed - eaten, 1.8, kFrame);
  const double colour = TimeOf("sound", {{"op", "oneshot"}, {"clip", "changeColor"}}, swallowed);
  EXPECT_NEAR(colour - swallowed, 0.7, kFrame);
  const double charged = AnimAt("idle11", true, colour);
  EXPECT_NEAR(charged - colour, 0.8, kFrame);
  EXPECT_NEAR(TimeOf("pref", {{"key", "current_step"}, {"value", 4}}, colour), charged, 1e-6);
  EXPECT_NEAR(TimeOf("active", {{"path", "Pinki/miniGame"}, {"value", true}}, charged) - charged, 1.5, kFrame);
  // Four completions; the bar comes back after the first three only.
  EXPECT_EQ(Count("analytics", {{"name", "level_complete"}, {"params", {{"level", "Level_3"}}}}), 4u);
  EXPECT_TRUE(Matching(events(), "animator", {{"path", "Pinki/options"}, {"state", "Show"}}, charged).empty());
}

// A ring's body loses: one failure counted "1", the lose popup 0.5 s later. The replay spawns
// exactly seven rings again, 1.5 s apart, and the next attempt ends on the hat, the win popup
// and the following level.
TEST_F(PinkiScript, TheRingGameIsLostOnceThenReplayedAndWon) {
  const auto fails = Matching(events(), "analytics", {{"name", "level_fail"}});
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0]["params"], (Json{{"level", "Level_3"}, {"failcount", "1"}}));
  const double hit = fails[0]["t"].get<double>();
  EXPECT_NEAR(TimeOf("sound", {{"op", "oneshot"}, {"clip", "wrong"}}), hit, 1e-6);
  const double lost = TimeOf("active", {{"path", "PopupsGameController/LosePopup"}, {"value", true}}, hit);
  EXPECT_NEAR(lost - hit, 0.5, kFrame);

  // The replay starts the new attempt when the popup is gone.
  const double replay = TimeOf("active", {{"path", "PopupsGameController/LosePopup"}, {"value", false}}, lost);
  std::vector<double> spawned;
  for (const auto& e : Matching(events(), "tween", {{"op", "start"}}, replay))
    if (e["path"].get<std::string>().find("Pinki/miniGame/spawnVong/Vong") != std::string::npos)
      spawned.push_back(e["t"].get<double>());
  ASSERT_EQ(spawned.size(), 7u);
  for (std::size_t i = 0; i < spawned.size(); ++i)
    EXPECT_NEAR(spawned[i] - replay, 1.5 * static_cast<double>(i), kFrame);

  // Six gaps and the hat, each with its pass sound, and no second failure.
  const double won = TimeOf("sound", {{"op", "oneshot"}, {"clip", "hat"}}, replay);
  EXPECT_EQ(Matching(events(), "sound", {{"op", "oneshot"}, {"clip", "pass"}}, replay).size(), 7u);
  const double popup = TimeOf("active", {{"path", "PopupsGameController/WinPopup"}, {"value", true}}, won);
  EXPECT_GT(popup, won);
  EXPECT_NEAR(TimeOf("pref", {{"key", "pass_level2"}, {"value", 1}}), popup, 1e-6);
  TimeOf("analytics", {{"name", "level_start"}, {"params", {{"level", "Level_4"}}}}, popup);
}

}  // namespace
}  // namespace game::testing
