#pragma once
// The lemon: squeezed into the Dragon's sore mouth, it clears the smoke out (step 1).
#include "characters/dragon/DragonController.h"
#include "engine/physics/contact_listener.h"
#include "level/Drag.h"

namespace game {

class Step1Dragon : public Drag, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Step1Dragon>& f) {
    f.Add("controller", &Step1Dragon::controller).Add("colliderMouth", &Step1Dragon::colliderMouth);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Step1Dragon"; }

  // The target collider goes on; it stays on if the drag ends elsewhere.
  void OnBeginDrag(engine::PointerEvent& eventData) override;
  // Touching "Mouth" starts IE_HandleStep; any other tag does nothing.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::Task IE_HandleStep();

  engine::Handle<DragonController> controller;
  engine::Handle<engine::GameObject> colliderMouth;
};

}  // namespace game
