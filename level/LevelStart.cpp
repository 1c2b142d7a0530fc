/*
 * Validates a level index, stores it as the current level and opens the level scene. Both checks
 * come before the store, so a refused start leaves the saved level as it was.
 */
#include "level/LevelStart.h"

#include "engine/core/log.h"
#include "frame/ChangeSceneController.h"
#include "frame/PrefController.h"

namespace game {

bool StartInLevel(int levelIndex) {
  // With 15 levels, 14 is the last index accepted; 15 and -1 are refused.
  if (levelIndex < 0 || levelIndex >= kLevelCount) {
    engine::log::Error("no level {}: the level index runs from 0 to {}", levelIndex, kLevelCount - 1);
    return false;
  }
  auto* scenes = ChangeSceneController::Instance();
  if (!scenes) {
    engine::log::Error("cannot start in level {}: there is no scene switcher", levelIndex);
    return false;
  }
  PrefController::SetCurrentLevel(levelIndex);
  scenes->LoadScene("Game", true);
  return true;
}

}  // namespace game
