#pragma once
// The popup shown after every level load. Its button (the child "btnStart") hides it; once
// hidden the banner arrangement of the level scene comes back.
#include "engine/core/registry.h"
#include "frame/ShowHidable.h"

namespace game {

class StartPopup : public ShowHidable {
 public:
  static void Describe(engine::ComponentFields<StartPopup>& f);
  std::string_view TypeName() const override { return "StartPopup"; }

  void OnClickStart();

 protected:
  // Binds OnClickStart to the descendant button "btnStart".
  void OnCreate() override;
};

}  // namespace game
