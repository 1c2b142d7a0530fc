#pragma once
// Reads one JSON object of a data file field by field, failing with a DataError that names the
// file, the JSON path and what was expected. Finish() rejects fields nobody asked for, so a
// misspelt field is an error instead of a silent default.
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/registry.h"

namespace engine::audio_data {

// "clips.btnNormal" + "layers" -> "clips.btnNormal.layers"; list items are "layers[0]".
inline std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}
inline std::string Item(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

class ObjectReader {
 public:
  ObjectReader(const Json& object, std::string file, std::string path);

  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  std::string PathOf(std::string_view key) const { return Join(path_, key); }
  [[noreturn]] void Fail(std::string_view key, const std::string& expected) const;

  bool Has(std::string_view key) const { return object_.contains(std::string(key)); }
  // The raw value, or null when absent.
  const Json* Get(std::string_view key);
  double Number(std::string_view key, double fallback, double min, double max);
  double RequiredNumber(std::string_view key, double min, double max);
  int Integer(std::string_view key, int fallback, int min, int max);
  bool Bool(std::string_view key, bool fallback);
  // One of `choices`; `fallback` when absent (an empty fallback makes the field required).
  std::string Choice(std::string_view key, std::string_view fallback, std::initializer_list<std::string_view> choices);
  // Fails on the first field that no call above looked for.
  void Finish() const;

 private:
  const Json& object_;
  std::string file_;
  std::string path_;
  std::set<std::string, std::less<>> asked_;  // every field looked for, present or not
};

}  // namespace engine::audio_data
