/*
 * Holds values of mixed types in one map and converts them on read. The typed getters look the key
 * up through Find, try their own type, then a lossless conversion where there is one, and
 * otherwise call WarnMismatch and return the caller's default. Set stores the value, marks the key
 * as changed and then emits the trace event; Load touches the map alone.
 */
#include "engine/storage/save_store.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace engine {
namespace {

// 2^63: the first double past every int64.
constexpr double kInt64End = 9223372036854775808.0;

// The range test must come first: the largest int64 rounds up to 2^63 as a double, and casting
// that back is undefined. Below it the round trip decides: 9007199254740993 (2^53 + 1) becomes
// 9007199254740992, so the answer is false.
bool HoldsExactly(std::int64_t i) {
  const double d = static_cast<double>(i);
  return d < kInt64End && static_cast<std::int64_t>(d) == i;
}

}  // namespace

const SaveValue* SaveStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// Called from const getters, hence the mutable set. Nothing here clears it, so a key warned about
// once stays quiet even after it is rewritten under another type.
void SaveStore::WarnMismatch(std::string_view key, SaveType stored, SaveType wanted) const {
  if (warned_.contains(key)) return;
  warned_.emplace(key);
  log::Warn("save key '{}' holds a {} that does not read as a {}; using the default", key, TypeName(stored),
            TypeName(wanted));
}

bool SaveStore::GetBool(std::string_view key, bool def) const {
  const SaveValue* v = Find(key);
  if (!v) return def;
  if (const bool* b = std::get_if<bool>(v)) return *b;
  // An int such as 2 has no bool equal to it and falls through to the warning.
  if (const auto* i = std::get_if<std::int64_t>(v); i && (*i == 0 || *i == 1)) return *i == 1;
  WarnMismatch(key, engine::TypeOf(*v), SaveType::Bool);
  return def;
}

std::int64_t SaveStore::GetInt(std::string_view key, std::int64_t def) const {
  const SaveValue* v = Find(key);
  if (!v) return def;
  if (const auto* i = std::get_if<std::int64_t>(v)) return *i;
  if (const bool* b = std::get_if<bool>(v)) return *b ? 1 : 0;
  WarnMismatch(key, engine::TypeOf(*v), SaveType::Int);
  return def;
}

double SaveStore::GetDouble(std::string_view key, double def) const {
  const SaveValue* v = Find(key);
  if (!v) return def;
  if (const double* d = std::get_if<double>(v)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(v); i && HoldsExactly(*i)) return static_cast<double>(*i);
  WarnMismatch(key, engine::TypeOf(*v), SaveType::Float);
  return def;
}

std::string SaveStore::GetString(std::string_view key, std::string def) const {
  const SaveValue* v = Find(key);
  if (!v) return def;
  if (const auto* s = std::get_if<std::string>(v)) return *s;
  WarnMismatch(key, engine::TypeOf(*v), SaveType::String);
  return def;
}

WallClock::TimePoint SaveStore::GetDateTime(std::string_view key, WallClock::TimePoint def) const {
  const SaveValue* v = Find(key);
  if (!v) return def;
  if (const auto* t = std::get_if<WallClock::TimePoint>(v)) return *t;
  WarnMismatch(key, engine::TypeOf(*v), SaveType::DateTime);
  return def;
}

std::optional<SaveType> SaveStore::TypeOf(std::string_view key) const {
  const SaveValue* v = Find(key);
  return v ? std::optional(engine::TypeOf(*v)) : std::nullopt;
}

void SaveStore::Set(std::string_view key, SaveValue value) {
  auto it = values_.find(key);
  if (it == values_.end())
    it = values_.emplace(std::string(key), std::move(value)).first;
  else
    it->second = std::move(value);
  if (!changed_.contains(key)) changed_.emplace(key);
  // The event reads the map entry because `value` has been moved from by now.
  if (trace_)
    trace_->Emit("save", {{"key", it->first},
                          {"type", std::string(TypeName(engine::TypeOf(it->second)))},
                          {"value", ToJson(it->second)}});
}

void SaveStore::Load(std::string key, SaveValue value) { values_.insert_or_assign(std::move(key), std::move(value)); }

}  // namespace engine
