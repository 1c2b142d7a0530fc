#pragma once
// Gives a scratch surface on its object its scratch clip: whenever the surface asks for its
// sound (a recompute with the scratch-sound flag set), the clip starts looping on the sound
// player. The wipe and paint tools end the loop when a stroke ends.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class ScratchSound : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<ScratchSound>& f) { f.Add("clip", &ScratchSound::clip); }
  std::string_view TypeName() const override { return "ScratchSound"; }

  engine::ClipRef clip;

 protected:
  // Connects the surface of the same object, if there is one.
  void OnCreate() override;
};

}  // namespace game
