#pragma once
// The Dragon level: five plain contact steps, each on its own step group. Its clips are the
// sounds its tools play; the lemon smoke is switched on by the first tool.
#include "engine/audio/audio_clip.h"
#include "engine/core/registry.h"
#include "level/LevelController.h"

namespace game {

class DragonController : public LevelController {
 public:
  static void Describe(engine::ComponentFields<DragonController>& f);
  std::string_view TypeName() const override { return "DragonController"; }

  // Each shows the step group of its number; the first also hides the options hand hint.
  void DoStep1() override;
  void DoStep2() override;
  void DoStep3() override;
  void DoStep4() override;
  void DoStep5() override;

  engine::ClipRef break_2, hammer_bone, cement_apply, cut_2, squeeze;
  engine::Handle<engine::GameObject> fx_smoke_lemon;
};

}  // namespace game
