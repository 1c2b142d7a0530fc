/*
 * Gathers the component registrations of the engine's modules into one registry and connects world
 * services to a catalogue's loads.
 */
#include "engine/assets/builtin.h"

#include "engine/anim/animator_catalogue.h"
#include "engine/anim/register.h"
#include "engine/anim/skeleton_catalogue.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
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

// Only stores the look-ups, so the services may join the world after this call; each load uses
// those present at that time.
void ProvideEngineLookups(AssetCatalogue& catalogue) {
  catalogue.ProvideWorldService<ClipLibrary>();
  catalogue.ProvideWorldService<SkeletonCatalogue>();
  catalogue.ProvideWorldService<AnimatorCatalogue>();
}

}  // namespace engine
