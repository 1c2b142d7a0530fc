#pragma once
// The battery: Pinki swallows it, which ends the repair and opens the mini-game. It names the
// character's loops it plays, so that any level can use it; the defaults carry on Pinki's chain.
#include <string>

#include "engine/physics/contact_listener.h"
#include "level/Drag.h"
#include "level/LevelController.h"

namespace game {

class Pin : public Drag, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Pin>& f) {
    f.Add("lvController", &Pin::lvController)
        .Add("nameAnimComplete", &Pin::nameAnimComplete)
        .Add("nameAnimIdle", &Pin::nameAnimIdle)
        .Add("isEnd", &Pin::isEnd);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Pin"; }

  // The character opens up ("pin1" loop).
  void OnBeginDrag(engine::PointerEvent& eventData) override;
  // Glides back; the character goes back to nameAnimIdle unless the battery went in.
  void OnPointerUp(engine::PointerEvent& eventData) override;
  // Touching "Mouth" starts IE_HandleStep.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // Eaten, swallowed, a change of colour, completion and 1.5 s later the mini-game.
  engine::Task IE_HandleStep();

  engine::Handle<LevelController> lvController;
  std::string nameAnimComplete = "idle11";
  std::string nameAnimIdle = "idle10";
  bool isEnd = false;
};

}  // namespace game
