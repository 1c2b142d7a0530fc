#pragma once
// The rating prompt's manager, held by the persistent UI root.
#include "engine/core/registry.h"
#include "frame/ShowHidable.h"

namespace game {

class RateManager : public ShowHidable {
 public:
  static void Describe(engine::ComponentFields<RateManager>& f);
  std::string_view TypeName() const override { return "RateManager"; }

  // True once the rating prompt has been offered in this install (saved).
  static bool IsCallShowRate();
  // Offers the prompt. False when the flow declined to show it; the caller then carries on.
  bool ShowPopup();
};

}  // namespace game
