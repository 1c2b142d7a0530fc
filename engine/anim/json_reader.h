#pragma once
// Reading the animation data files with errors that say where: every failure is a DataError
// naming the file, the JSON Pointer of the bad value ("/animations/idle/bones/head/rotate/2")
// and what was expected there. Unknown keys are errors too, so a misspelt field never passes
// for a default.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/anim/curve.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace engine {

// The pointer of a member or an element below `at`.
std::string JsonChild(const std::string& at, std::string_view key);
std::string JsonChild(const std::string& at, std::size_t index);

// A whole file; a missing file or bad JSON (with its line and column) is a DataError at "/".
Json ReadJsonFile(const std::filesystem::path& path, const std::string& file);
Json ParseJsonText(std::string_view text, const std::string& file);

class JsonReader {
 public:
  explicit JsonReader(std::string file) : file_(std::move(file)) {}
  const std::string& file() const { return file_; }

  [[noreturn]] void Fail(const std::string& at, const std::string& expected) const;
  const Json& Object(const Json& j, const std::string& at) const;
  const Json& Array(const Json& j, const std::string& at) const;
  void OnlyKeys(const Json& object, const std::string& at, std::initializer_list<std::string_view> keys) const;

  // Members of an object: the fallback when absent, a DataError when of the wrong type.
  float Number(const Json& object, std::string_view key, const std::string& at, float fallback) const;
  float RequiredNumber(const Json& object, std::string_view key, const std::string& at) const;
  bool Bool(const Json& object, std::string_view key, const std::string& at, bool fallback) const;
  std::string String(const Json& object, std::string_view key, const std::string& at, std::string fallback) const;
  std::string RequiredString(const Json& object, std::string_view key, const std::string& at) const;

  // Values.
  float NumberValue(const Json& j, const std::string& at) const;
  Vec2 PairValue(const Json& j, const std::string& at) const;    // [x, y]
  Color ColorValue(const Json& j, const std::string& at) const;  // "#rrggbb[aa]" or [r, g, b, a]
  Curve CurveValue(const Json& j, const std::string& at) const;  // "linear", "stepped" or an ease name

 private:
  std::string file_;
};

// A list of keys: objects with "time" (seconds, 0 or more, never going back), an optional
// "curve" for the segment each starts, and the value fields read by `readValue(key, at)`.
// `keys` lists every field a key may have. Raises `lastKey` to the latest time.
template <class V, class ReadValue>
Timeline<V> ReadKeys(const Json& list, const JsonReader& r, const std::string& at,
                     std::initializer_list<std::string_view> keys, ReadValue readValue, float& lastKey) {
  r.Array(list, at);
  if (list.empty()) r.Fail(at, "a list of at least one key");
  Timeline<V> timeline;
  float previous = 0.0f;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string kat = JsonChild(at, i);
    const Json& k = r.Object(list[i], kat);
    r.OnlyKeys(k, kat, keys);
    Key<V> key;
    key.time = r.Number(k, "time", kat, 0.0f);
    if (key.time < 0.0f || (i > 0 && key.time < previous))
      r.Fail(JsonChild(kat, "time"), "a time of 0 or more, not before the previous key's");
    previous = key.time;
    key.value = readValue(k, kat);
    if (auto c = k.find("curve"); c != k.end()) key.curve = r.CurveValue(*c, JsonChild(kat, "curve"));
    timeline.keys.push_back(std::move(key));
  }
  lastKey = std::max(lastKey, previous);
  return timeline;
}

}  // namespace engine
