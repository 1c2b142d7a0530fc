#include <gtest/gtest.h>

#include "characters/dragon/DragonController.h"
#include "engine/anim/animator.h"
#include "frame/KeyController.h"
#include "tests/characters/character_fixture.h"

namespace game::testing {
namespace {

class DragonTest : public CharacterTest {};

std::vector<StepCase> DragonSteps() {
  return {
      {"Step1Dragon",
       1,
       {},
       "step1/Step1Dragon",
       "character/colliderMouth",
       [](const LevelController& lv) -> std::vector<Beat> {
         const auto& d = dynamic_cast<const DragonController&>(lv);
         return {Anim("idle_2", false, 0),   Sound(d.squeeze, 0), Active("fx_smoke_lemon", true, 1.0),
                 Anim("idle_2a", true, 1.5), StepDone(1, 1.5),    Active("step1", false, 1.5)};
       },
       1,
       "step1",
       0.0f},
      {"Step2Dragon",
       2,
       {},
       "step2/Step2Dragon",
       "character/colliderMouth",
       [](const LevelController& lv) -> std::vector<Beat> {
         const auto& d = dynamic_cast<const DragonController&>(lv);
         return {Anim("idle_3", false, 0),   Sound(d.break_2, 1.5), Sound(d.break_2, 5.5),
                 Anim("idle_3a", true, 6.7), StepDone(2, 6.7),      Active("step2", false, 6.7)};
       },
       2,
       "step2",
       {}},
      {"Step3Dragon",
       3,
       {},
       "step3/Step3Dragon",
       "character/colliderHead",
       [](const LevelController& lv) -> std::vector<Beat> {
         const auto& d = dynamic_cast<const DragonController&>(lv);
         return {Anim("idle_4", false, 0),  Sound(d.cement_apply, 0.5), Sound(d.hammer_bone, 3.5),
                 Sound(d.hammer_bone, 5.0), Sound(d.hammer_bone, 5.5),  Anim("idle_4a", true, 6.7),
                 StepDone(3, 6.7),          Active("step3", false, 6.7)};
       },
       3,
       "step3",
       {}},
      {"Step4Dragon",
       4,
       {},
       "step4/Step4Dragon",
       "character/colliderHead",
       [](const LevelController& lv) -> std::vector<Beat> {
         const auto& d = dynamic_cast<const DragonController&>(lv);
         return {Anim("idle_5", false, 0),      Anim("idle_5a", false, 1.4), Sound(d.cement_apply, 1.4),
                 Anim("idle_5b", false, 3.7),   Anim("idle_5c", true, 4.4),  StepDone(4, 4.4),
                 Active("miniGame", true, 5.4), Active("step4", false, 5.4)};
       },
       4,
       "step4",
       {}},
      {"Step5Dragon",
       5,
       {},
       "step5/Step5Dragon",
       "character/colliderEar",
       [](const LevelController& lv) -> std::vector<Beat> {
         const auto& d = dynamic_cast<const DragonController&>(lv);
         return {Anim("idle_6", false, 0),      Sound(d.cut_2, 0),
                 Anim("idle_6a", true, 2.3),    StepDone(5, 2.3),
                 Active("miniGame", true, 3.3), Active("step5", false, 3.3)};
       },
       5,
       "step5",
       {}},
  };
}

TEST_F(DragonTest, EachStepPlaysItsBeatsAfterTheContact) {
  for (const StepCase& c : DragonSteps()) {
    PlayStep("Dragon", c);
  }
}

TEST_F(DragonTest, EachStepOperationShowsItsOwnGroup) {
  Load("Dragon");
  auto& lv = controller();
  void (LevelController::*ops[])() = {&LevelController::DoStep1, &LevelController::DoStep2, &LevelController::DoStep3,
                                      &LevelController::DoStep4, &LevelController::DoStep5};
  for (int i = 0; i < 5; ++i) {
    (lv.*ops[i])();
    for (int g = 1; g <= 5; ++g)
      EXPECT_EQ(Find("step" + std::to_string(g)).activeSelf(), g <= i + 1) << "DoStep" << i + 1 << ", step" << g;
  }
  EXPECT_FALSE(Find("handOption").activeSelf()) << "the first step hides the options hint";
}

// A tool dropped on the wrong part (the ear's switch, tagged "Eye"), or in empty space, glides
// back and nothing else happens; its target stays on.
TEST_F(DragonTest, ToolReleasedAwayFromItsTargetGlidesBack) {
  struct Drop {
    const char* name;
    const char* onto;  // empty: let go in empty space
  };
  for (const Drop& drop : {Drop{"on the ear", "character/colliderEar"}, Drop{"in empty space", ""}}) {
    SCOPED_TRACE(drop.name);
    Load("Dragon");
    controller().DoStep1();
    world->Step();
    auto& tool = Find("step1/Step1Dragon");
    const engine::Vec2 origin = tool.position();
    if (*drop.onto) Find(drop.onto).SetActive(true);
    Press(tool);
    if (*drop.onto) {
      MoveTo(Find(drop.onto));
    } else {
      MoveBy({0.0f, 600.0f}, 0.5);
    }
    Release();
    Frames(6);
    EXPECT_GT(engine::Distance(tool.position(), origin), 1e-3f) << "still gliding after 0.1 s";
    Run(0.2);
    EXPECT_LT(engine::Distance(tool.position(), origin), 1e-4f);
    EXPECT_EQ(tool.localScale(), (engine::Vec2{1.0f, 1.0f}));
    EXPECT_TRUE(Find("character/colliderMouth").activeSelf());
    EXPECT_TRUE(Events("anim").empty());
    EXPECT_TRUE(Find("step1").activeSelf());
  }
}

// The whole repair through the options bar: each option hides the bar and shows its tool; after
// the fourth completion the bar stays down and the mini-game comes up a second later.
TEST_F(DragonTest, FourOptionsRepairTheDragonAndOpenTheMiniGame) {
  Load("Dragon");
  const char* tools[] = {"step1/Step1Dragon", "step2/Step2Dragon", "step3/Step3Dragon", "step4/Step4Dragon"};
  const char* targets[] = {"character/colliderMouth", "character/colliderMouth", "character/colliderHead",
                           "character/colliderHead"};
  const double lengths[] = {1.5, 6.7, 6.7, 4.4};
  auto& bar = Get<engine::Animator>("options");
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Tap(Find("options/ItemOptionUI" + std::to_string(i)));
    // Long enough for the bar to have folded away under the tool.
    Run(1.0);
    EXPECT_EQ(bar.currentState(), "Hide");
    ASSERT_TRUE(Find("step" + std::to_string(i + 1)).activeInHierarchy());
    DragOnto(Find(tools[i]), Find(targets[i]));
    Release();
    Run(lengths[i] + 1.6);
    EXPECT_EQ(Pref(KeyController::CURRENT_STEP), i + 1);
    EXPECT_EQ(bar.currentState(), i < 3 ? "Show" : "Hide");
  }
  EXPECT_TRUE(Find("miniGame").activeSelf());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Find("options/ItemOptionUI" + std::to_string(i) + "/tick").activeSelf());
  EXPECT_EQ(Events("pref", {{"key", KeyController::CURRENT_STEP}}).size(), 4u);
}

}  // namespace
}  // namespace game::testing
