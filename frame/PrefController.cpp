/*
 * Wraps the preference store in typed calls without caching, so each read sees the latest write. A
 * key never written reads as false or 0, and GetBool takes any nonzero integer as true.
 */
#include "frame/PrefController.h"

#include "frame/KeyController.h"
#include "frame/Stores.h"

namespace game::PrefController {

bool GetBool(std::string_view name) { return Prefs().GetInt(name) != 0; }
void SetBool(std::string_view name, bool value) { Prefs().SetInt(name, value ? 1 : 0); }
int CurrentLevel() { return Prefs().GetInt(KeyController::CURRENT_LEVEL); }
void SetCurrentLevel(int level) { Prefs().SetInt(KeyController::CURRENT_LEVEL, level); }
int CurrentStep() { return Prefs().GetInt(KeyController::CURRENT_STEP); }
void SetCurrentStep(int step) { Prefs().SetInt(KeyController::CURRENT_STEP, step); }

}  // namespace game::PrefController
