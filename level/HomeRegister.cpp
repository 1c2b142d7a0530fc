/*
 * Adds four component types to the given registry, each under a string equal to its class name.
 */
#include "level/HomeRegister.h"

#include "level/HomeController.h"
#include "level/ItemLevelUI.h"
#include "level/SettingPopup.h"
#include "level/TutPopup.h"

namespace game {

void RegisterHomeComponents(engine::ComponentRegistry& r) {
  r.Add<HomeController>("HomeController");
  r.Add<ItemLevelUI>("ItemLevelUI");
  r.Add<SettingPopup>("SettingPopup");
  r.Add<TutPopup>("TutPopup");
}

}  // namespace game
