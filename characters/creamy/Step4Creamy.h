#pragma once
// The lip brush: dipped in the pot ("LoBong"), it paints Creamy's mouth back on. The mouth
// surface starts fully wiped; each stroke paints part of it back, and a release completes the
// step once less than a fifth is left unpainted.
#include "characters/creamy/CreamyController.h"
#include "engine/physics/contact_listener.h"
#include "engine/scratch/scratch_surface.h"
#include "engine/ui/image.h"
#include "level/Drag.h"

namespace game {

class Step4Creamy : public Drag, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Step4Creamy>& f) {
    f.Add("controller", &Step4Creamy::controller)
        .Add("mouthScratch", &Step4Creamy::mouthScratch)
        .Add("mouthImg", &Step4Creamy::mouthImg)
        .Add("bayCoVua", &Step4Creamy::bayCoVua)
        .Add("canDraw", &Step4Creamy::canDraw);
    DescribeDrag(f);
  }
  std::string_view TypeName() const override { return "Step4Creamy"; }

  // Glides back as every tool does; once painting is allowed, the stroke's loop ends and the
  // step completes when less than kDoneBelow of the mouth is left unpainted.
  void OnPointerUp(engine::PointerEvent& eventData) override;
  // Touching "LoBong" shows bayCoVua, switches the tool's own collider off and starts
  // IE_BeginDraw.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // "idle_6", the mouth surface shown and filled (its progress reads 1), the mouth image opaque
  // white, then painting allowed.
  engine::Task IE_BeginDraw();
  // The tool and the mouth pictures away, "idle_6b", completion, and 1 s later the mini-game.
  engine::Task IE_Complete();

  // Completion needs the erased fraction strictly below this.
  static constexpr float kDoneBelow = 0.2f;

  engine::Handle<CreamyController> controller;
  engine::Handle<engine::ScratchSurface> mouthScratch;
  engine::Handle<engine::Image> mouthImg;
  engine::Handle<engine::GameObject> bayCoVua;
  bool canDraw = false;
};

}  // namespace game
