#pragma once
// The skip-level popup: a rewarded ad skips to the following level. While it is up the game's
// time scale is 0, so its animator must run on unscaled time.
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "level/CharPopup.h"

namespace game {

class SkipLevelPopup : public CharPopup {
 public:
  static void Describe(engine::ComponentFields<SkipLevelPopup>& f);
  std::string_view TypeName() const override { return "SkipLevelPopup"; }

  // Asks for a rewarded ad; only its reward advances the level and closes the popup.
  void OnClickWatchAds();
  // Closes; the time scale returns to 1 once hidden.
  void OnClickTapToClose();

  engine::Handle<engine::Button> btnWatchAds, tapToClose;

 protected:
  void OnEnable() override;
  void OnShowCompleted() override;
  void AddListener() override;
  void RemoveListener() override;
};

}  // namespace game
