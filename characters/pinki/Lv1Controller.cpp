/*
 * Maps the numbered steps to their groups; no method hides an earlier group, since each tool hides
 * its own when it finishes.
 */
#include "characters/pinki/Lv1Controller.h"

#include "characters/ToolStep.h"

namespace game {

void Lv1Controller::DoStep1() {
  tool::SetActive(handOption, false);
  MakeStep1();
}

void Lv1Controller::DoStep2() { tool::SetActive(step2, true); }
void Lv1Controller::DoStep3() { tool::SetActive(step3, true); }
void Lv1Controller::DoStep4() { tool::SetActive(step4, true); }
void Lv1Controller::DoStep5() { tool::SetActive(step5, true); }

}  // namespace game
