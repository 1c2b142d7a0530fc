/*
 * Gives the level scene one place to reach its popups, and moves the game on to the following
 * level, starting over after the last one.
 */
#include "level/PopupsGameController.h"

#include "frame/PrefController.h"
#include "level/GameplayController.h"
#include "level/LevelStart.h"
#include "level/LosePopup.h"
#include "level/SkipLevelPopup.h"
#include "level/StartPopup.h"
#include "level/WinPopup.h"

namespace game {

void PopupsGameController::Describe(engine::ComponentFields<PopupsGameController>& f) {
  f.Add("winPopup", &PopupsGameController::winPopup)
      .Add("losePopup", &PopupsGameController::losePopup)
      .Add("startPopup", &PopupsGameController::startPopup)
      .Add("skipLevelPopup", &PopupsGameController::skipLevelPopup);
}

void PopupsGameController::AdvanceLevel() {
  int next = PrefController::CurrentLevel() + 1;
  // From 13 the next index is 14; from 14 it would be 15, which equals kLevelCount and becomes 0.
  if (next == kLevelCount) next = 0;
  // LoadLevel() takes no index, so the new one is stored before the call.
  PrefController::SetCurrentLevel(next);
  if (auto* gameplay = GameplayController::Instance()) gameplay->LoadLevel();
}

}  // namespace game
