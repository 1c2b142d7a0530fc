/*
 * Keeps a separate saved failure count for each level index and reports each new count. With 2
 * stored for level 3, the call stores and returns 3.
 */
#include "level/LevelFail.h"

#include <string>

#include "frame/KeyController.h"
#include "frame/Stores.h"
#include "services/AnalyticsManager.h"

namespace game {

int CountLevelFailure(int levelIndex) {
  const std::string key = std::string(KeyController::LEVEL_FAIL) + std::to_string(levelIndex);
  const int count = Prefs().GetInt(key) + 1;
  Prefs().SetInt(key, count);
  // The count is already saved here, so it grows even when no analytics manager exists.
  if (auto* analytics = AnalyticsManager::Instance())
    analytics->LogLevelFailEvent(LevelName(levelIndex), std::to_string(count));
  return count;
}

}  // namespace game
