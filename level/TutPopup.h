#pragma once
// The music mix's tutorial popup: a card that explains the mode and closes on its button
// (the child named "btnClose").
#include "engine/core/registry.h"
#include "frame/ShowHidable.h"

namespace game {

class TutPopup : public ShowHidable {
 public:
  static void Describe(engine::ComponentFields<TutPopup>& f);
  std::string_view TypeName() const override { return "TutPopup"; }

  // The close button: tap sound, the MREC hidden, the popup hidden with its animation.
  void OnClickClose();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnShowCompleted() override;
};

}  // namespace game
