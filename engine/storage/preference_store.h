#pragma once
// The preference store: 32-bit signed integers under case-sensitive string keys. Reads and
// writes are in memory; the save database writes the changes out at the end of the frame.
#include <string>
#include <string_view>

#include "engine/storage/key_map.h"

namespace engine {

class Trace;

class PreferenceStore {
 public:
  // Every write is reported to the trace as a "pref" event, when there is one.
  explicit PreferenceStore(Trace* trace = nullptr) : trace_(trace) {}
  void SetTrace(Trace* trace) { trace_ = trace; }

  // 0 for a key never written.
  int GetInt(std::string_view key) const;
  // Reported even when the value does not change: a write is a write.
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;

  // The database's side: Load puts a value read from disk (no event, nothing to write back);
  // the changes are the keys written since ClearChanges.
  void Load(std::string key, int value);
  bool HasChanges() const { return !changed_.empty(); }
  template <class Fn>
  void ForEachChange(Fn&& fn) const {
    for (const auto& key : changed_) fn(key, values_.find(key)->second);
  }
  void ClearChanges() { changed_.clear(); }

 private:
  KeyMap<int> values_;
  KeySet changed_;
  Trace* trace_;
};

}  // namespace engine
