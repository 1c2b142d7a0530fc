/*
 * Finds the stores through the current world on each call, so nothing is held across worlds. Use
 * without a world throws std::logic_error.
 */
#include "frame/Stores.h"

#include "engine/core/world.h"
#include "engine/storage/save_database.h"

namespace game {
namespace {
engine::SaveDatabase& Database() {
  auto* world = engine::World::Current();
  if (!world) throw std::logic_error("the stores were used with no live world");
  return world->Service<engine::SaveDatabase>();
}
}  // namespace

engine::PreferenceStore& Prefs() { return Database().prefs(); }
engine::SaveStore& Saves() { return Database().saves(); }

}  // namespace game
