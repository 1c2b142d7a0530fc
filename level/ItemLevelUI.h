#pragma once
// One level button of the home list. A tap (once HomeController accepts one) stores its level
// index, asks for an interstitial and switches to the level scene. In tutorial mode only the
// button that carries the hand reacts. It shows its level's number and whether it was passed.
#include <string>

#include "engine/core/registry.h"
#include "engine/ui/text.h"

namespace game {

class ItemLevelUI : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<ItemLevelUI>& f);
  std::string_view TypeName() const override { return "ItemLevelUI"; }

  // The click handler of the Button on its own object.
  void OnClickLevel();
  // Subscribed to ActionController::IsSelectedLevel from start until destruction: disables the
  // button component, so no second level can be chosen.
  void IsSelectedLevel();

  int sttLevel = 0;
  engine::Handle<engine::GameObject> hand;
  // The look of the button: its number, and the mark and sprite of a passed level.
  engine::Handle<engine::Text> txtLevel;
  engine::Handle<engine::GameObject> badgePassed;
  std::string spritePassed = "hud/level_button_passed";

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowLevel();
};

}  // namespace game
