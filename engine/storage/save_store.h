#pragma once
// The typed save store: booleans, 64-bit integers, 64-bit floats, texts and date-times under
// string keys. Reads and writes are in memory; the save database writes the changes out at the
// end of the frame.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/key_map.h"
#include "engine/storage/save_value.h"

namespace engine {

class Trace;

class SaveStore {
 public:
  // Every write is reported to the trace as a "save" event, when there is one.
  explicit SaveStore(Trace* trace = nullptr) : trace_(trace) {}
  void SetTrace(Trace* trace) { trace_ = trace; }

  // A key never written reads the default. A key written under another type is converted when
  // nothing is lost (an int 0 or 1 as a bool, a bool as an int, an int a double holds exactly
  // as a double); otherwise it reads the default and a warning is logged, once per key.
  bool GetBool(std::string_view key, bool def = false) const;
  std::int64_t GetInt(std::string_view key, std::int64_t def = 0) const;
  double GetDouble(std::string_view key, double def = 0.0) const;
  std::string GetString(std::string_view key, std::string def = {}) const;
  WallClock::TimePoint GetDateTime(std::string_view key, WallClock::TimePoint def = {}) const;

  bool Has(std::string_view key) const { return values_.contains(key); }
  // The type the key was last written under.
  std::optional<SaveType> TypeOf(std::string_view key) const;

  // A write replaces whatever the key held, whatever its type.
  void SetBool(std::string_view key, bool value) { Set(key, value); }
  void SetInt(std::string_view key, std::int64_t value) { Set(key, value); }
  void SetDouble(std::string_view key, double value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
  void SetDateTime(std::string_view key, WallClock::TimePoint value) { Set(key, value); }
  void Set(std::string_view key, SaveValue value);

  // The database's side: Load puts a value read from disk (no event, nothing to write back);
  // the changes are the keys written since ClearChanges.
  void Load(std::string key, SaveValue value);
  bool HasChanges() const { return !changed_.empty(); }
  template <class Fn>
  void ForEachChange(Fn&& fn) const {
    for (const auto& key : changed_) fn(key, values_.find(key)->second);
  }
  void ClearChanges() { changed_.clear(); }

 private:
  const SaveValue* Find(std::string_view key) const;
  void WarnMismatch(std::string_view key, SaveType stored, SaveType wanted) const;

  KeyMap<SaveValue> values_;
  KeySet changed_;
  mutable KeySet warned_;  // keys already warned about, so that a read in a loop logs once
  Trace* trace_;
};

}  // namespace engine
