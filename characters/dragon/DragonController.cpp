/*
 * Starts each step of the Dragon level by switching on that step's own group; no sequence runs
 * here. Step 1 also puts the hand hint away. An unset group is skipped by the helper.
 */
#include "characters/dragon/DragonController.h"

#include "characters/ToolStep.h"

namespace game {

// The strings are the names under which the fields are described, so a renamed member needs its
// string considered separately.
void DragonController::Describe(engine::ComponentFields<DragonController>& f) {
  f.Add("break_2", &DragonController::break_2)
      .Add("hammer_bone", &DragonController::hammer_bone)
      .Add("cement_apply", &DragonController::cement_apply)
      .Add("cut_2", &DragonController::cut_2)
      .Add("squeeze", &DragonController::squeeze)
      .Add("fx_smoke_lemon", &DragonController::fx_smoke_lemon);
  DescribeLevel(f);
}

void DragonController::DoStep1() {
  tool::SetActive(step1, true);
  tool::SetActive(handOption, false);
}

void DragonController::DoStep2() { tool::SetActive(step2, true); }
void DragonController::DoStep3() { tool::SetActive(step3, true); }
void DragonController::DoStep4() { tool::SetActive(step4, true); }
void DragonController::DoStep5() { tool::SetActive(step5, true); }

}  // namespace game
