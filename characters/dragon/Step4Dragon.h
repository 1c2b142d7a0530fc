#pragma once
// The plaster: covers the mended head; the last step of the repair, so it opens the mini-game (step 4).
#include "characters/dragon/DragonController.h"
#include "engine/physics/contact_listener.h"
#include "level/Drag.h"

namespace game {

class Step4Dragon : public Drag, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Step4Dragon>& f) {
    f.Add("controller", &Step4Dragon::controller).Add("colliderHead", &Step4Dragon::colliderHead);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Step4Dragon"; }

  // The target collider goes on; it stays on if the drag ends elsewhere.
  void OnBeginDrag(engine::PointerEvent& eventData) override;
  // Touching "Head" starts IE_HandleStep; any other tag does nothing.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::Task IE_HandleStep();

  engine::Handle<DragonController> controller;
  engine::Handle<engine::GameObject> colliderHead;
};

}  // namespace game
