#pragma once
// The pliers: pull the two broken teeth out of the Dragon's mouth (step 2).
#include "characters/dragon/DragonController.h"
#include "engine/physics/contact_listener.h"
#include "level/Drag.h"

namespace game {

class Step2Dragon : public Drag, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Step2Dragon>& f) {
    f.Add("controller", &Step2Dragon::controller).Add("colliderMouth", &Step2Dragon::colliderMouth);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Step2Dragon"; }

  // The target collider goes on; it stays on if the drag ends elsewhere.
  void OnBeginDrag(engine::PointerEvent& eventData) override;
  // Touching "Mouth" starts IE_HandleStep; any other tag does nothing.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::Task IE_HandleStep();

  engine::Handle<DragonController> controller;
  engine::Handle<engine::GameObject> colliderMouth;
};

}  // namespace game
