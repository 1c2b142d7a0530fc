#pragma once
// The pliers: pull the two knives out of the top of Creamy's head, one jam splash each (step 1).
// The knives' switch is `colliderDao`, tagged "Hat".
#include "characters/creamy/CreamyController.h"
#include "engine/physics/contact_listener.h"
#include "level/Drag.h"

namespace game {

class Step1Creamy : public Drag, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Step1Creamy>& f) {
    f.Add("controller", &Step1Creamy::controller).Add("colliderDao", &Step1Creamy::colliderDao);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Step1Creamy"; }

  // The target collider goes on; it stays on if the drag ends elsewhere.
  void OnBeginDrag(engine::PointerEvent& eventData) override;
  // Touching "Hat" starts IE_HandleStep.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::Task IE_HandleStep();

  engine::Handle<CreamyController> controller;
  engine::Handle<engine::GameObject> colliderDao;
};

}  // namespace game
