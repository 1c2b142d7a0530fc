#pragma once
// The Creamy level: a contact step, a crane step without a tool, a pair of chained tools at the
// mouth, a paint tool and an eye tool used twice. Its fourth option shows the group of the eye
// tool, `step5`, as does the fifth: nothing ever shows `step4`.
#include "engine/audio/audio_clip.h"
#include "engine/core/registry.h"
#include "level/LevelController.h"

namespace game {

class CreamyController : public LevelController {
 public:
  static void Describe(engine::ComponentFields<CreamyController>& f);
  std::string_view TypeName() const override { return "CreamyController"; }

  // step1 on and the options hand hint off.
  void DoStep1() override;
  // No tool: the crane step runs at once (IE_MakeStep2).
  void DoStep2() override;
  void DoStep3() override;
  // Both show step5.
  void DoStep4() override;
  void DoStep5() override;

  // "crane1" and the claw, 2 s, then "idle_3a" and the step completes.
  engine::Task IE_MakeStep2();

  engine::ClipRef misc_rope_progress, put_out, claw, cut_thread, unthread, put_eye, cenmet_apply, iron_impact;
  engine::Handle<engine::GameObject> fx_blood_1, fx_blood_2, fx_impact;
};

}  // namespace game
