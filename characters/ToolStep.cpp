/*
 * Shared helpers for the tool sequences; they check the target handle, the sound player and the
 * parent first, so a missing one makes the call do nothing.
 */
#include "characters/ToolStep.h"

#include "frame/SoundController.h"

namespace game::tool {

void Vanish(engine::GameObject& tool) { tool.SetLocalScale({0.0f, 0.0f}); }

void SetActive(const engine::Handle<engine::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

void PlaySound(const engine::ClipRef& clip) {
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(clip, 1.0f);
}

void HideGroup(engine::GameObject& tool) {
  if (auto* group = tool.parent()) group->SetActive(false);
}

}  // namespace game::tool
