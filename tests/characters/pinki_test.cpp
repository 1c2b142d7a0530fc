// Pinki's level played by the real headless game (tests/scripts/Pinki.script): the crane, the
// towel, the six hammer hits, the battery, then the ring game lost once on a ring's body,
// replayed and won on the hat, read back from the trace; and the tools' own cases in a headless
// world: where the hammer waits between hits, the battery let go outside the mouth, and the bone
// attachment with and without a skeleton.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "characters/pinki/AttachToSkeletonBone.h"
#include "characters/pinki/Pin.h"
#include "characters/pinki/PinkiRegister.h"
#include "characters/pinki/Step3Pinki.h"
#include "characters/pinki/Step5Pinki.h"
#include "engine/anim/bone_follower.h"
#include "engine/assets/asset_catalogue.h"
#include "tests/characters/beats.h"
#include "tests/characters/character_fixture.h"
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

class PinkiTools : public CharacterTest {
 protected:
  PinkiTools() {
    RegisterPinkiComponents(world->Service<engine::AssetCatalogue>().components());
    Load("Pinki");
  }
  // A drag released in the open, far from every target.
  void DropInTheOpen(const engine::GameObject& tool) {
    Press(tool);
    MoveBy({0.0f, 120.0f}, 0.2);
    Release();
  }
};

TEST_F(PinkiTools, TheHammerWaitsRightBeforeTheThirdHitAndMirroredLeftAfterIt) {
  controller().DoStep3();
  Frames(1);
  auto& hammer = Find("step3/Step3Pinki");
  auto& step = Get<Step3Pinki>("step3/Step3Pinki");
  EXPECT_TRUE(Find("character/circle0").activeSelf());
  EXPECT_FALSE(Find("character/circle1").activeSelf());

  // Let go before any hit: not back to where it started, but to the right waiting point.
  DropInTheOpen(hammer);
  Run(1.5);
  EXPECT_EQ(hammer.position(), Find("step3/posRight").position());
  EXPECT_NE(hammer.position(), step.originPos);
  EXPECT_TRUE(step.canDrag);

  for (int hit = 0; hit < 3; ++hit) {
    DragOnto(hammer, Find("character/circle" + std::to_string(hit)));
    EXPECT_FALSE(step.canDrag);
    Release();
    Run(2.0);
  }
  EXPECT_EQ(step.countBoneComplete, 3);
  EXPECT_EQ(hammer.localScale(), (engine::Vec2{-1.0f, 1.0f}));
  EXPECT_EQ(hammer.position(), Find("step3/posLeft").position());
  EXPECT_TRUE(step.canDrag);
  // Only the one circle of the next hit is up.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Find("character/circle" + std::to_string(i)).activeSelf(), i == 3) << i;
}

TEST_F(PinkiTools, TheBatteryLetGoOutsideTheMouthGoesBackAndPinkiRestsAgain) {
  controller().DoStep4();
  Frames(1);
  auto& battery = Find("step4/Pin");
  const auto& pin = Get<Pin>("step4/Pin");
  DropInTheOpen(battery);
  Run(0.5);
  EXPECT_FALSE(pin.isEnd);
  EXPECT_EQ(battery.position(), pin.originPos);
  const auto anims = Events("anim", {{"path", "Pinki/character"}});
  ASSERT_GE(anims.size(), 2u);
  EXPECT_EQ(anims[anims.size() - 2]["name"], "pin1");
  EXPECT_EQ(anims.back()["name"], "idle10");
  EXPECT_EQ(anims.back()["loop"], true);
}

TEST_F(PinkiTools, TheBoneAttachmentFollowsItsBoneOnlyWithASkeleton) {
  const auto& mouth = Get<AttachToSkeletonBone>("character/colliderMouth");
  ASSERT_TRUE(mouth.boneFollowerGraphic);
  EXPECT_EQ(mouth.boneFollowerGraphic->boneName, "mouth");
  EXPECT_FALSE(mouth.boneFollowerGraphic->followBoneRotation);
  EXPECT_FALSE(mouth.boneFollowerGraphic->followSkeletonFlip);

  auto* loose = world->CreateObject("loose", canvas);
  auto* attach = loose->AddComponent<AttachToSkeletonBone>();
  attach->boneName = "mouth";
  Frames(2);
  EXPECT_FALSE(attach->boneFollowerGraphic);
  EXPECT_EQ(loose->GetComponent<engine::BoneFollower>(), nullptr);
}

// The needle, its group shown directly (the bar stops before it): five stitches on the body,
// the needle reappearing mirrored on the left after even ones and on the right after odd ones;
// the fifth rests Pinki on "idle10" and completes the step.
TEST_F(PinkiTools, TheNeedleSewsFiveStitchesLeftAndRightInTurn) {
  controller().DoStep5();
  Frames(1);
  auto& needle = Find("step5/Step5Pinki");
  auto& step = Get<Step5Pinki>("step5/Step5Pinki");
  const int before = Pref("current_step");
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE("stitch " + std::to_string(s + 1));
    DragOnto(needle, Find("character/colliderBody"));
    Release();
    EXPECT_FALSE(step.canDrag);
    Run(1.6);
    const bool left = s % 2 == 0;
    EXPECT_EQ(needle.position(), Find(left ? "step5/posLeft" : "step5/posRight").position());
    EXPECT_EQ(needle.localScale(), (engine::Vec2{left ? -1.0f : 1.0f, 1.0f}));
    EXPECT_TRUE(step.canDrag);
    EXPECT_EQ(step.soMuiKhau, s + 1);
    EXPECT_EQ(Events("anim", {{"path", "Pinki/character"}}).back()["name"], "idle" + std::to_string(13 + s));
  }
  DragOnto(needle, Find("character/colliderBody"));
  Release();
  Run(2.0);
  EXPECT_EQ(step.soMuiKhau, 5);
  EXPECT_EQ(Events("anim", {{"path", "Pinki/character"}}).back()["name"], "idle10");
  EXPECT_EQ(Pref("current_step"), before + 1);
  EXPECT_FALSE(Find("step5").activeSelf());
  EXPECT_EQ(Events("sound", {{"clip", "misc_rope_progress"}}).size(), 5u);
}

}  // namespace
}  // namespace game::testing
