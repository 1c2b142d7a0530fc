#pragma once
// The lose popup of a lost mini-game: replay (the mini-game starts over), continue (the level
// finishes without the win), home and settings, the character's "_Lose" pose, the MREC.
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "level/CharPopup.h"

namespace game {

class LosePopup : public CharPopup {
 public:
  static void Describe(engine::ComponentFields<LosePopup>& f);
  std::string_view TypeName() const override { return "LosePopup"; }

  // Interstitial, hide, then ActionController::ReplayMiniGame once hidden.
  void OnClickReplay();
  // Interstitial, hide, then LevelController::DoiMu once hidden.
  void OnClickContinue();
  // Straight to "Home"; no interstitial and no failure counted (the loss counted it).
  void OnClickHome();
  void OnClickSetting();

  engine::Handle<engine::Button> btnReplay, btnContinue, btnHome, btnSetting;

 protected:
  void OnEnable() override;
  void OnShowCompleted() override;
  void AddListener() override;
  void RemoveListener() override;

 private:
  void SetButtonsInteractable(bool value);
};

}  // namespace game
