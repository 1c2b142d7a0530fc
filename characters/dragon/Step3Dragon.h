#pragma once
// The cement trowel: fills the crack in the Dragon's head and taps it firm (step 3).
#include "characters/dragon/DragonController.h"
#include "engine/physics/contact_listener.h"
#include "level/Drag.h"

namespace game {

class Step3Dragon : public Drag, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Step3Dragon>& f) {
    f.Add("controller", &Step3Dragon::controller).Add("colliderHead", &Step3Dragon::colliderHead);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Step3Dragon"; }

  // The target collider goes on; it stays on if the drag ends elsewhere.
  void OnBeginDrag(engine::PointerEvent& eventData) override;
  // Touching "Head" starts IE_HandleStep; any other tag does nothing.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::Task IE_HandleStep();

  engine::Handle<DragonController> controller;
  engine::Handle<engine::GameObject> colliderHead;
};

}  // namespace game
