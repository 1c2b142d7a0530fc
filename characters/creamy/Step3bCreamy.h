#pragma once
// The tweezers: pull the cut threads out of Creamy's mouth; the chain's last tool completes
// step 3.
#include "characters/creamy/CreamyController.h"
#include "engine/physics/contact_listener.h"
#include "level/Drag.h"

namespace game {

class Step3bCreamy : public Drag, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Step3bCreamy>& f) {
    f.Add("controller", &Step3bCreamy::controller).Add("colliderMouth", &Step3bCreamy::colliderMouth);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Step3bCreamy"; }

  void OnBeginDrag(engine::PointerEvent& eventData) override;
  // Touching "Mouth" starts IE_HandleStep.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::Task IE_HandleStep();

  engine::Handle<CreamyController> controller;
  engine::Handle<engine::GameObject> colliderMouth;
};

}  // namespace game
