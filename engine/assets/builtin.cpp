#include "engine/assets/builtin.h"

#include "engine/anim/register.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/register.h"
#include "engine/scratch/register.h"
#include "engine/ui/register.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterUiComponents(registry);
  RegisterPhysicsComponents(registry);
  RegisterAnimComponents(registry);
  RegisterAudioComponents(registry);
  RegisterScratchComponents(registry);
}

}  // namespace engine
