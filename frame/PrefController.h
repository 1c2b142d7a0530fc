#pragma once
// Typed access to the preference store: booleans as 1/0, the current level and step.
#include <string_view>

namespace game::PrefController {

bool GetBool(std::string_view name);
void SetBool(std::string_view name, bool value);
int CurrentLevel();
void SetCurrentLevel(int level);
int CurrentStep();
void SetCurrentStep(int step);

}  // namespace game::PrefController
