#pragma once
// The hammer: sets Pinki's six bones by striking a row of circle marks in turn, three on the
// right side and then three on the left (step 3). It never goes back to where it started:
// between hits it glides to the waiting point of the side it works on.
#include <vector>

#include "characters/pinki/Lv1Controller.h"
#include "engine/physics/contact_listener.h"
#include "level/Drag.h"

namespace game {

class Step3Pinki : public Drag, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Step3Pinki>& f) {
    f.Add("posRight", &Step3Pinki::posRight)
        .Add("posLeft", &Step3Pinki::posLeft)
        .Add("lvController", &Step3Pinki::lvController)
        .Add("circles", &Step3Pinki::circles)
        .Add("countBoneComplete", &Step3Pinki::countBoneComplete)
        .Add("canDrag", &Step3Pinki::canDrag);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Step3Pinki"; }

  void OnBeginDrag(engine::PointerEvent& eventData) override;
  // Follows the finger only while the hammer may strike.
  void OnDrag(engine::PointerEvent& eventData) override;
  // Glides to the right waiting point before the third hit, to the left one after it.
  void OnPointerUp(engine::PointerEvent& eventData) override;
  // A "Circle" touched while the hammer may strike starts the next hit.
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // The swing, the bone set, the next circle shown, and the glide to the side's waiting point;
  // the sixth ends the step on "idle9".
  engine::Task IE_Hit(int hit);

  // Shows or hides circles[i]; an index past the array does nothing.
  void SetCircle(int i, bool shown);
  // Starts the glide towards `target`, which sets canDrag when it arrives.
  void GlideTo(const engine::Handle<engine::GameObject>& target);

  static constexpr float kGlideSpeed = 3.0f;    // world units per second
  static constexpr float kArriveWithin = 0.1f;  // world units

  engine::Handle<engine::GameObject> posRight, posLeft;
  engine::Handle<Lv1Controller> lvController;
  std::vector<engine::Handle<engine::GameObject>> circles;
  int countBoneComplete = 0;
  bool canDrag = true;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::GameObject> glideTarget_;
};

}  // namespace game
