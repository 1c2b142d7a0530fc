#pragma once
// One class for the two tools of Creamy's eye step, told apart by isEnd: the eye drops (isEnd
// false) soothe the eye and bring out the syringe, `kimTiem`; the syringe (isEnd true) mends the
// eye, completes the step and opens the mini-game. Mixing stays off after either.
#include <string>

#include "characters/creamy/CreamyController.h"
#include "engine/physics/contact_listener.h"
#include "level/Drag.h"

namespace game {

class Step5Creamy : public Drag, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Step5Creamy>& f) {
    f.Add("controller", &Step5Creamy::controller)
        .Add("colliderEye", &Step5Creamy::colliderEye)
        .Add("kimTiem", &Step5Creamy::kimTiem)
        .Add("animStart", &Step5Creamy::animStart)
        .Add("animEnd", &Step5Creamy::animEnd)
        .Add("isEnd", &Step5Creamy::isEnd);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Step5Creamy"; }

  void OnBeginDrag(engine::PointerEvent& eventData) override;
  // Touching "Eye" starts IE_HandleStep.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::Task IE_HandleStep();

  engine::Handle<CreamyController> controller;
  engine::Handle<engine::GameObject> colliderEye;
  engine::Handle<engine::GameObject> kimTiem;  // the syringe, shown by the eye drops
  std::string animStart = "idle_7";
  std::string animEnd = "idle_7a";
  bool isEnd = false;
};

}  // namespace game
