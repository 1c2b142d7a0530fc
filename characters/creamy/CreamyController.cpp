/*
 * Starts each step of the Creamy level, mostly by switching on a step group whose tool then runs
 * its own sequence. That tool calls back into the controller for animations and for StepComplete.
 * The crane step has no tool, so its sequence runs on the controller and reports completion
 * itself. The clips and effects described here are played by the tools as well.
 */
#include "characters/creamy/CreamyController.h"

#include "characters/ToolStep.h"

namespace game {

void CreamyController::Describe(engine::ComponentFields<CreamyController>& f) {
  f.Add("misc_rope_progress", &CreamyController::misc_rope_progress)
      .Add("put_out", &CreamyController::put_out)
      .Add("claw", &CreamyController::claw)
      .Add("cut_thread", &CreamyController::cut_thread)
      .Add("unthread", &CreamyController::unthread)
      .Add("put_eye", &CreamyController::put_eye)
      .Add("cenmet_apply", &CreamyController::cenmet_apply)
      .Add("iron_impact", &CreamyController::iron_impact)
      .Add("fx_blood_1", &CreamyController::fx_blood_1)
      .Add("fx_blood_2", &CreamyController::fx_blood_2)
      .Add("fx_impact", &CreamyController::fx_impact);
  DescribeLevel(f);
}

void CreamyController::DoStep1() {
  tool::SetActive(step1, true);
  tool::SetActive(handOption, false);
}

void CreamyController::DoStep2() { StartSequence("IE_MakeStep2", IE_MakeStep2()); }

engine::Task CreamyController::IE_MakeStep2() {
  PlayAnim("crane1", false);
  tool::PlaySound(claw);
  // The claw clip and the animation start together; the wait holds back the idle loop and the
  // completion until 2 s have passed.
  co_await engine::Wait(2.0);
  PlayAnim("idle_3a", true);
  StepComplete();
}

void CreamyController::DoStep3() { tool::SetActive(step3, true); }
void CreamyController::DoStep4() { tool::SetActive(step5, true); }
void CreamyController::DoStep5() { tool::SetActive(step5, true); }

}  // namespace game
