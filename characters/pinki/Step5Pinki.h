#pragma once
// The needle: sews five stitches into Pinki's body, alternating between a left and a right
// waiting point (step 5). It never glides back: after each stitch it reappears at the next
// waiting point, mirrored on the left, and the player drags it from there.
#include "characters/pinki/Lv1Controller.h"
#include "engine/physics/contact_listener.h"
#include "level/Drag.h"

namespace game {

class Step5Pinki : public Drag, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Step5Pinki>& f) {
    f.Add("posRight", &Step5Pinki::posRight)
        .Add("posLeft", &Step5Pinki::posLeft)
        .Add("lvController", &Step5Pinki::lvController)
        .Add("soMuiKhau", &Step5Pinki::soMuiKhau)
        .Add("canDrag", &Step5Pinki::canDrag);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Step5Pinki"; }

  // Follows the finger only while the needle is out.
  void OnDrag(engine::PointerEvent& eventData) override;
  // Nothing: the needle stays where it was let go.
  void OnPointerUp(engine::PointerEvent& eventData) override;
  // Any contact with "Body" starts the next stitch, whether or not the needle may be dragged.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::Task IE_Stitch(int stitch);

  static constexpr float kGrowSeconds = 0.5f;

  engine::Handle<engine::GameObject> posRight, posLeft;
  engine::Handle<Lv1Controller> lvController;
  int soMuiKhau = 0;  // stitches started so far
  bool canDrag = true;
};

}  // namespace game
