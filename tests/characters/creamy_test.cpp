#include <gtest/gtest.h>

#include "characters/creamy/Step4Creamy.h"
#include "engine/physics/collider_2d.h"
#include "engine/scratch/scratch_surface.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_space.h"
#include "frame/KeyController.h"
#include "frame/SoundController.h"
#include "tests/characters/character_fixture.h"

namespace game::testing {
namespace {

class CreamyTest : public CharacterTest {
 protected:
  // The step4 group up (no option shows it) and the brush dipped in the pot, held there until
  // painting is allowed.
  Step4Creamy& DipBrush() {
    Load("Creamy");
    Find("step4").SetActive(true);
    world->Step();
    world->trace().ClearRecorded();
    auto& brush = Get<Step4Creamy>("step4/Step4Creamy");
    DragOnto(brush.gameObject(), Find("step4/LoBong"));
    Run(0.15);
    return brush;
  }
  // Moves the held brush so that its painting point (the tip, raised by the surface's height
  // offset) is at `canvasOffset` from the mouth's centre.
  void BrushTo(const Step4Creamy& brush, engine::Vec2 canvasOffset, double seconds) {
    const auto& surface = *brush.mouthScratch;
    const engine::Vec2 tip = engine::ScreenCenterOf(Find("step4/Step4Creamy/tip"));
    const engine::Vec2 point = tip + engine::Vec2{0.0f, surface.heightOffset * 1920.0f};
    MoveBy(engine::ScreenCenterOf(surface.gameObject()) + canvasOffset - point, seconds);
  }
  // Paints the rows of the mouth at these heights from its centre, left to right.
  void PaintRows(const Step4Creamy& brush, std::initializer_list<float> rows) {
    for (float y : rows) {
      BrushTo(brush, {-140.0f, y}, 0.1);
      MoveBy({280.0f, 0.0f}, 0.4);
    }
  }
};

const StepCase kCreamySteps[] = {
    {"Step1Creamy", 1, {}, "step1/Step1Creamy", "character/colliderDao", "Step1Creamy", 1, "step1", 0.0f},
    {"Step3aCreamy", 3, {}, "step3/Step3aCreamy", "character/colliderMouth", "Step3aCreamy", 0, "step3", {}},
    {"Step3bCreamy", 3, {"step3/nhip"}, "step3/nhip", "character/colliderMouth", "Step3bCreamy", 3, "step3", 0.3f},
    // The fourth option shows step5: the drops bring out the syringe and leave the step open.
    {"Step5Creamy drops", 4, {}, "step5/Step5Creamy", "character/colliderEye", "Step5Creamy drops", 0, "step5", 0.0f},
    {"Step5Creamy syringe",
     4,
     {"step5/kimTiem"},
     "step5/kimTiem",
     "character/colliderEye",
     "Step5Creamy syringe",
     4,
     "step5",
     0.0f},
};

TEST_F(CreamyTest, EachToolPlaysItsBeatsAfterTheContact) {
  for (const StepCase& c : kCreamySteps) PlayStep("Creamy", c);
}

TEST_F(CreamyTest, TheCraneStepHasNoToolAndCompletesTwoSecondsLater) {
  Load("Creamy");
  SetPref(KeyController::CURRENT_STEP, 1);
  controller().DoStep2();
  Run(2.5);
  const auto beats = StepBeats("IE_MakeStep2", PrefabClips("Creamy"));
  const auto start = TimeOf(beats.front().kind, beats.front().fields);
  ASSERT_TRUE(start);
  ExpectBeats(beats, *start);
  for (int g : {1, 3, 4, 5}) EXPECT_FALSE(Find("step" + std::to_string(g)).activeSelf()) << "step" << g;
}

TEST_F(CreamyTest, TheFourthAndFifthOptionsBothShowTheEyeGroup) {
  struct Op {
    void (LevelController::*call)();
    const char* name;
  };
  for (const Op& op : {Op{&LevelController::DoStep4, "DoStep4"}, Op{&LevelController::DoStep5, "DoStep5"}}) {
    SCOPED_TRACE(op.name);
    Load("Creamy");
    (controller().*op.call)();
    EXPECT_TRUE(Find("step5").activeSelf());
    EXPECT_FALSE(Find("step4").activeSelf());
  }
}

TEST_F(CreamyTest, TheBrushIgnoresReleasesBeforeItTouchedThePot) {
  Load("Creamy");
  Find("step4").SetActive(true);
  world->Step();
  auto* sound = SoundController::Instance();
  sound->PlayLoop(clips->Find("scratch"));
  world->trace().ClearRecorded();
  auto& brush = Get<Step4Creamy>("step4/Step4Creamy");
  Press(brush.gameObject());
  MoveBy({0.0f, 300.0f}, 0.3);
  Release();
  // Only the glide back stops the loop, once the brush is home.
  EXPECT_TRUE(Events("sound", {{"op", "stop"}}).empty());
  Run(0.3);
  EXPECT_EQ(Events("sound", {{"op", "stop"}}).size(), 1u);
  EXPECT_FALSE(brush.canDraw);
  EXPECT_FALSE(brush.mouthScratch->gameObject().activeSelf());
  EXPECT_EQ(brush.gameObject().localScale(), (engine::Vec2{1.0f, 1.0f}));
  EXPECT_TRUE(Events("pref", {{"key", KeyController::CURRENT_STEP}}).empty());
}

// Dipped in the pot, the brush starts painting on a fully wiped mouth; a stroke that leaves
// more than a fifth unpainted does not finish, the next one that covers it does.
TEST_F(CreamyTest, TheBrushPaintsTheMouthBackAndCompletesBelowAFifth) {
  auto& brush = DipBrush();
  auto& surface = *brush.mouthScratch;
  EXPECT_TRUE(brush.bayCoVua->activeSelf());
  EXPECT_FALSE(brush.gameObject().GetComponent<engine::Collider2D>()->enabled());
  EXPECT_TRUE(TimeOf("anim", {{"name", "idle_6"}, {"loop", false}}));
  EXPECT_TRUE(surface.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(surface.Progress(), 1.0f);
  EXPECT_EQ(brush.mouthImg->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(brush.canDraw);
  EXPECT_EQ(Events("sound", {{"op", "loop"}, {"clip", "scratch"}}).size(), 1u) << "the fill starts the scratch loop";

  PaintRows(brush, {0.0f});
  const double firstRelease = Now();
  Release();
  EXPECT_EQ(Events("sound", {{"op", "stop"}, {"clip", "scratch"}}, firstRelease).size(), 1u);
  EXPECT_TRUE(surface.scratchSound);
  EXPECT_GT(surface.Progress(), Step4Creamy::kDoneBelow);
  EXPECT_LT(surface.Progress(), 0.9f);
  Run(0.3);
  EXPECT_TRUE(Events("pref", {{"key", KeyController::CURRENT_STEP}}).empty());

  SetPref(KeyController::CURRENT_STEP, 3);
  const double second = Now();
  Press(brush.gameObject());
  PaintRows(brush, {-45.0f, -20.0f, 20.0f, 45.0f});
  EXPECT_EQ(Events("sound", {{"op", "loop"}, {"clip", "scratch"}}, second).size(), 1u) << "a new stroke, a new loop";
  Release();
  EXPECT_LT(surface.Progress(), Step4Creamy::kDoneBelow);
  const double done = Now();
  Run(1.5);
  ExpectBeats({Anim("idle_6b", true, 0), StepDone(4, 0), Active("mouthScratch", false, 0), Active("mouthImg", false, 0),
               Active("miniGame", true, 1.0), Active("step4", false, 1.0)},
              done);
  EXPECT_EQ(brush.gameObject().localScale(), (engine::Vec2{0.0f, 0.0f}));
}

// The release completes only when strictly less than a fifth is left unpainted.
TEST_F(CreamyTest, ThePaintThresholdIsStrict) {
  struct Case {
    int rowsPainted;  // of 80
    bool completes;
  };
  // 64 x 80 cells: 63 rows leave 0.2125 unpainted, 64 exactly 0.2, 65 leave 0.1875.
  for (const Case& c : {Case{63, false}, Case{64, false}, Case{65, true}}) {
    SCOPED_TRACE(c.rowsPainted);
    auto& brush = DipBrush();
    auto& surface = *brush.mouthScratch;
    surface.SetResolution(64, 80);
    surface.FillInstantly();
    const engine::CanvasRect r = surface.rectTransform()->rect();
    const float rowHeight = r.h / 80.0f;
    surface.brushRadius = rowHeight * 0.4f;
    for (int row = 0; row < c.rowsPainted; ++row) {
      const float y = r.y + (static_cast<float>(row) + 0.5f) * rowHeight;
      surface.Scratch({r.x - 10.0f, y}, {r.x + r.w + 10.0f, y});
    }
    surface.UpdateProgress();
    Release();
    Run(0.1);
    EXPECT_EQ(Events("pref", {{"key", KeyController::CURRENT_STEP}}).size(), c.completes ? 1u : 0u)
        << "unpainted " << surface.Progress();
  }
}

}  // namespace
}  // namespace game::testing
