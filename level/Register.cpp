/*
 * Ties the level scene's component types to the names they are registered under, in one call on
 * the given registry. For the popups the name is the same string their TypeName() returns, so
 * renaming a class means changing both places together.
 */
#include "level/Register.h"

#include "level/Drag.h"
#include "level/GameplayController.h"
#include "level/ItemOptionUI.h"
#include "level/LevelLoadFailPanel.h"
#include "level/LosePopup.h"
#include "level/PopupsGameController.h"
#include "level/Rotator.h"
#include "level/SkipLevelPopup.h"
#include "level/StartPopup.h"
#include "level/WinPopup.h"

namespace game {

void RegisterLevelComponents(engine::ComponentRegistry& r) {
  r.Add<GameplayController>("GameplayController");
  r.Add<PopupsGameController>("PopupsGameController");
  r.Add<ItemOptionUI>("ItemOptionUI");
  r.Add<Drag>("Drag");
  r.Add<Rotator>("Rotator");
  r.Add<WinPopup>("WinPopup");
  r.Add<LosePopup>("LosePopup");
  r.Add<SkipLevelPopup>("SkipLevelPopup");
  r.Add<StartPopup>("StartPopup");
  r.Add<LevelLoadFailPanel>("LevelLoadFailPanel");
}

}  // namespace game
