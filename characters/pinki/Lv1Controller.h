#pragma once
// Pinki's level: a towel, a hammer for six bones, a needle for five stitches and a battery to
// swallow, each on its own step group. The battery ends the repair and opens the ring game.
#include "engine/audio/audio_clip.h"
#include "engine/core/registry.h"
#include "level/LevelController.h"

namespace game {

class Lv1Controller : public LevelController {
 public:
  static void Describe(engine::ComponentFields<Lv1Controller>& f) {
    f.Add("hammerBone", &Lv1Controller::hammerBone).Add("sewing", &Lv1Controller::sewing);
    DescribeLevel(f);
  }
  std::string_view TypeName() const override { return "Lv1Controller"; }

  // The first runs the crane intro and hides the options hand hint; the others show the step
  // group of their number.
  void DoStep1() override;
  void DoStep2() override;
  void DoStep3() override;
  void DoStep4() override;
  void DoStep5() override;

  engine::ClipRef hammerBone;  // struck by the hammer at every hit
  engine::ClipRef sewing;      // played at every stitch
};

}  // namespace game
