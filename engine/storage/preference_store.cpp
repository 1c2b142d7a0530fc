/*
 * Values sit in one map and the keys written since the last ClearChanges in a set beside it;
 * SetInt updates both, Load just the map.
 */
#include "engine/storage/preference_store.h"

#include "engine/core/trace.h"

namespace engine {

int PreferenceStore::GetInt(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), value).first;
  it->second = value;
  // ForEachChange looks up changed keys without a check, so the value must be in the map first.
  if (!changed_.contains(key)) changed_.emplace(key);
  if (trace_) trace_->Emit("pref", {{"key", it->first}, {"value", value}});
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.contains(key); }

void PreferenceStore::Load(std::string key, int value) { values_.insert_or_assign(std::move(key), value); }

}  // namespace engine
