#pragma once
// Where game code finds the two stores of the live world.
#include "engine/storage/preference_store.h"
#include "engine/storage/save_store.h"

namespace game {

// The preference store (integers under string keys, missing = 0).
engine::PreferenceStore& Prefs();
// The typed save store of the service classes.
engine::SaveStore& Saves();

}  // namespace game
