#pragma once
// The scissors: snip the tangled bandage off the Dragon's ear; like the plaster it ends the
// repair and opens the mini-game (step 5). Its switch sits on the ear but is tagged "Eye".
#include "characters/dragon/DragonController.h"
#include "engine/physics/contact_listener.h"
#include "level/Drag.h"

namespace game {

class Step5Dragon : public Drag, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Step5Dragon>& f) {
    f.Add("controller", &Step5Dragon::controller).Add("colliderEar", &Step5Dragon::colliderEar);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Step5Dragon"; }

  // The target collider goes on; it stays on if the drag ends elsewhere.
  void OnBeginDrag(engine::PointerEvent& eventData) override;
  // Touching "Eye" starts IE_HandleStep; any other tag does nothing.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::Task IE_HandleStep();

  engine::Handle<DragonController> controller;
  engine::Handle<engine::GameObject> colliderEar;
};

}  // namespace game
