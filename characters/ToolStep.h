#pragma once
// The small moves every repair tool makes in its sequences, so that each step class reads as the
// list of beats it plays: the tool vanishing, a target switched on or off, a sound, the step
// group put away.
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game::tool {

// The tool shrinks to nothing but stays active: its sequence keeps running and its collider,
// scaled to nothing, can touch nothing more.
void Vanish(engine::GameObject& tool);

// Switches a field's object on or off; an empty field is left alone.
void SetActive(const engine::Handle<engine::GameObject>& object, bool value);

// One-shot of a controller's clip at volume 1 through the sound player.
void PlaySound(const engine::ClipRef& clip);

// Deactivates the tool's step group (its parent). Every sequence running on the tool ends with
// it, so a step calls this last, after it has started the completion on the controller.
void HideGroup(engine::GameObject& tool);

}  // namespace game::tool
