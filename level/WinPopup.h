#pragma once
// The win popup at the end of a level: next, replay, home and settings, the character's "_Win"
// pose, the MREC while it is up. Opening it ends the home tutorial ("show_tut_home" 1).
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "level/CharPopup.h"

namespace game {

class WinPopup : public CharPopup {
 public:
  static void Describe(engine::ComponentFields<WinPopup>& f);
  std::string_view TypeName() const override { return "WinPopup"; }

  // Interstitial, then the following level (wrapping 14 -> 0).
  void OnClickNext();
  // Interstitial, then the same level again.
  void OnClickReplay();
  // Straight to "Home" with the transition; no interstitial.
  void OnClickHome();
  void OnClickSetting();

  engine::Handle<engine::Button> btnNext, btnReplay, btnHome, btnSetting;
  engine::Handle<engine::GameObject> handTutWin;

 protected:
  void OnEnable() override;
  void OnShowCompleted() override;
  void AddListener() override;
  void RemoveListener() override;

 private:
  void SetButtonsInteractable(bool value);
};

}  // namespace game
