#pragma once
// The panel the level scene shows when its level cannot be loaded: "This level could not be
// loaded." and a Home button. Home goes straight back (no interstitial, no failure counted).
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "frame/ShowHidable.h"

namespace game {

class LevelLoadFailPanel : public ShowHidable {
 public:
  static void Describe(engine::ComponentFields<LevelLoadFailPanel>& f);
  std::string_view TypeName() const override { return "LevelLoadFailPanel"; }

  void OnClickHome();

  engine::Handle<engine::Button> btnHome;

 protected:
  void AddListener() override;
  void RemoveListener() override;
};

}  // namespace game
