#pragma once
// The towel: wipes the blood off Pinki (step 2). The towel picture fades as the surface is
// erased; a release with at least kDoneAt of it wiped completes the step on the spot.
#include "characters/pinki/Lv1Controller.h"
#include "engine/scratch/scratch_surface.h"
#include "engine/ui/image.h"
#include "level/Drag.h"

namespace game {

class Step2Pinki : public Drag {
 public:
  static void Describe(engine::ComponentFields<Step2Pinki>& f) {
    f.Add("khan", &Step2Pinki::khan)
        .Add("lvControler", &Step2Pinki::lvControler)
        .Add("scratch", &Step2Pinki::scratch)
        .Add("blood", &Step2Pinki::blood);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Step2Pinki"; }

  // The scratch surface's object goes on.
  void OnBeginDrag(engine::PointerEvent& eventData) override;
  // Moves as every tool does; the towel's alpha follows the erased fraction.
  void OnDrag(engine::PointerEvent& eventData) override;
  // Glides back, ends the scratch loop, and completes once enough is wiped.
  void OnPointerUp(engine::PointerEvent& eventData) override;

  static constexpr float kDoneAt = 0.9f;

  engine::Handle<engine::Image> khan;
  engine::Handle<Lv1Controller> lvControler;
  engine::Handle<engine::ScratchSurface> scratch;
  engine::Handle<engine::GameObject> blood;
};

}  // namespace game
