#pragma once
// The scissors: cut the stitches that hold Creamy's mouth shut (step 3, first tool). It does not
// complete the step: it hands over to the tweezers, `nhip`.
#include "characters/creamy/CreamyController.h"
#include "engine/physics/contact_listener.h"
#include "level/Drag.h"

namespace game {

class Step3aCreamy : public Drag, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Step3aCreamy>& f) {
    f.Add("controller", &Step3aCreamy::controller)
        .Add("colliderMouth", &Step3aCreamy::colliderMouth)
        .Add("nhip", &Step3aCreamy::nhip);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Step3aCreamy"; }

  void OnBeginDrag(engine::PointerEvent& eventData) override;
  // Touching "Mouth" starts IE_HandleStep.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::Task IE_HandleStep();

  engine::Handle<CreamyController> controller;
  engine::Handle<engine::GameObject> colliderMouth;
  engine::Handle<engine::GameObject> nhip;  // the tweezers, the step's next tool
};

}  // namespace game
