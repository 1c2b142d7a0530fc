#pragma once
// A group over a subtree: its alpha multiplies every alpha beneath, and it can keep the pointer
// from the subtree (blocksRaycasts off: pointers pass through to what is below) or make the
// buttons in it non-interactable. Groups nest by multiplying and and-ing; a disabled group
// does nothing.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  // Data files: alpha, blocksRaycasts, interactable.
  static void Describe(ComponentFields<CanvasGroup>& f) {
    f.Add("alpha", &CanvasGroup::alpha)
        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Add("interactable", &CanvasGroup::interactable);
  }
  std::string_view TypeName() const override { return "CanvasGroup"; }

  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool interactable = true;
};

}  // namespace engine
