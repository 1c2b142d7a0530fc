/*
 * Hooks a sound callback into the scratch surface on the same object when the component is
 * created.
 */
#include "characters/ScratchSound.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scratch/scratch_surface.h"
#include "frame/SoundController.h"

namespace game {

void ScratchSound::OnCreate() {
  auto* surface = gameObject().GetComponent<engine::ScratchSurface>();
  if (!surface) {
    engine::log::Warn("ScratchSound {}: no scratch surface on the object", gameObject().Path());
    return;
  }
  // The callback is stored in the surface and can outlive this component, so it holds a handle and
  // checks it, not a bare this.
  engine::Handle<ScratchSound> self(this);
  surface->onScratchSound = [self] {
    if (!self) return;
    if (auto* sound = SoundController::Instance()) sound->PlayLoop(self->clip);
  };
}

}  // namespace game
