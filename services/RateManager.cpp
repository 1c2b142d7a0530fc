#include "services/RateManager.h"

#include "engine/anim/animator.h"
#include "frame/KeyController.h"
#include "frame/Stores.h"

namespace game {

void RateManager::Describe(engine::ComponentFields<RateManager>& f) { f.Add("anim", &RateManager::anim); }

bool RateManager::IsCallShowRate() { return Saves().GetInt("RateManager_IsCallShowRate", 0) != 0; }

bool RateManager::ShowPopup() {
  // The prompt itself comes with the rating flow; until then the flow always declines.
  Prefs().SetInt(KeyController::IS_SHOWED_RATE, 1);
  return false;
}

}  // namespace game
