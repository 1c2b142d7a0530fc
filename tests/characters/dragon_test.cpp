#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "frame/KeyController.h"
#include "tests/characters/character_fixture.h"

namespace game::testing {
namespace {

class DragonTest : public CharacterTest {};

const StepCase kDragonSteps[] = {
    {"Step1Dragon", 1, {}, "step1/Step1Dragon", "character/colliderMouth", "Step1Dragon", 1, "step1", 0.0f},
    {"Step2Dragon", 2, {}, "step2/Step2Dragon", "character/colliderMouth", "Step2Dragon", 2, "step2", {}},
    {"Step3Dragon", 3, {}, "step3/Step3Dragon", "character/colliderHead", "Step3Dragon", 3, "step3", {}},
    {"Step4Dragon", 4, {}, "step4/Step4Dragon", "character/colliderHead", "Step4Dragon", 4, "step4", {}},
    {"Step5Dragon", 5, {}, "step5/Step5Dragon", "character/colliderEar", "Step5Dragon", 5, "step5", {}},
};

TEST_F(DragonTest, EachStepPlaysItsBeatsAfterTheContact) {
  for (const StepCase& c : kDragonSteps) {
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
