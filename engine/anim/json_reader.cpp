/*
 * Reads typed values out of JSON and turns each mismatch into a DataError naming the file, the
 * place and what was expected there. Readers that take a key look it up and hand the value on with
 * its extended path. Their fallback covers an absent key only: a value of the wrong type, null
 * included, still fails. Check the parent with Object first, because a lookup in a non-object
 * finds nothing and would quietly give the fallback.
 */
#include "engine/anim/json_reader.h"

#include <fstream>
#include <sstream>

namespace engine {

std::string JsonChild(const std::string& at, std::string_view key) {
  // The root is written "/" but adds no text of its own, which avoids a double slash: "/" and
  // "states" give "/states".
  std::string out = at == "/" ? std::string() : at;
  out += '/';
  for (char c : key) {
    // Escaped so that a slash inside a key does not look like another level: the key "a/b" under
    // "/states" becomes "/states/a~1b".
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string JsonChild(const std::string& at, std::size_t index) { return JsonChild(at, std::to_string(index)); }

Json ParseJsonText(std::string_view text, const std::string& file) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Rethrown as a DataError so that callers handle broken syntax and wrong content the same way.
    throw DataError(file, "/", std::string("valid JSON (") + e.what() + ")");
  }
}

Json ReadJsonFile(const std::filesystem::path& path, const std::string& file) {
  // `path` is what gets opened, `file` only the name shown in errors. Binary mode keeps the bytes
  // as they are on disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(file, "/", "a readable file at " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJsonText(text.str(), file);
}

// Always throws; the readers below rely on that and use the value right after their check.
void JsonReader::Fail(const std::string& at, const std::string& expected) const {
  throw DataError(file_, at.empty() ? "/" : at, expected);
}

const Json& JsonReader::Object(const Json& j, const std::string& at) const {
  if (!j.is_object()) Fail(at, "an object");
  return j;
}

const Json& JsonReader::Array(const Json& j, const std::string& at) const {
  if (!j.is_array()) Fail(at, "a list");
  return j;
}

void JsonReader::OnlyKeys(const Json& object, const std::string& at,
                          std::initializer_list<std::string_view> keys) const {
  for (const auto& [k, v] : object.items()) {
    bool known = false;
    // Stops at the first unknown key, so a misspelt optional field is an error and not silently
    // replaced by its fallback.
    for (std::string_view allowed : keys) known = known || allowed == k;
    if (known) continue;
    std::string list;
    for (std::string_view allowed : keys) list += (list.empty() ? "" : ", ") + std::string(allowed);
    Fail(JsonChild(at, k), "no such field here (known: " + list + ")");
  }
}

float JsonReader::NumberValue(const Json& j, const std::string& at) const {
  if (!j.is_number()) Fail(at, "a number");
  return j.get<float>();
}

float JsonReader::Number(const Json& object, std::string_view key, const std::string& at, float fallback) const {
  auto it = object.find(key);
  return it == object.end() ? fallback : NumberValue(*it, JsonChild(at, key));
}

float JsonReader::RequiredNumber(const Json& object, std::string_view key, const std::string& at) const {
  auto it = object.find(key);
  if (it == object.end()) Fail(JsonChild(at, key), "a number");
  return NumberValue(*it, JsonChild(at, key));
}

bool JsonReader::Bool(const Json& object, std::string_view key, const std::string& at, bool fallback) const {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  // Numbers are not accepted as flags: 0 or 1 fails here.
  if (!it->is_boolean()) Fail(JsonChild(at, key), "true or false");
  return it->get<bool>();
}

std::string JsonReader::String(const Json& object, std::string_view key, const std::string& at,
                               std::string fallback) const {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_string()) Fail(JsonChild(at, key), "a text");
  return it->get<std::string>();
}

std::string JsonReader::RequiredString(const Json& object, std::string_view key, const std::string& at) const {
  auto it = object.find(key);
  // The order matters: the iterator may be read only once it is known not to be the end, and the
  // text only once it is known to be a string.
  if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
    Fail(JsonChild(at, key), "a non-empty text");
  return it->get<std::string>();
}

Vec2 JsonReader::PairValue(const Json& j, const std::string& at) const {
  // The size is tested before the elements are indexed. Exactly two numbers pass, so [1, 2, 3]
  // fails.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) Fail(at, "[x, y]");
  return {j[0].get<float>(), j[1].get<float>()};
}

Color JsonReader::ColorValue(const Json& j, const std::string& at) const {
  BindContext ctx(file_, nullptr);
  Color c;
  // Uses the field reader for Color, so colours here follow the same notation as component fields.
  FieldTraits<Color>::Read(j, c, ctx, at);
  return c;
}

Curve JsonReader::CurveValue(const Json& j, const std::string& at) const {
  if (j.is_string()) {
    const auto name = j.get<std::string>();
    if (name == "linear") return {};
    if (name == "stepped") return {Curve::Kind::Stepped, Ease::Linear};
    if (auto ease = EaseFromName(name)) return {Curve::Kind::Eased, *ease};
  }
  // Reached by unknown names and by values that are not strings alike.
  Fail(at,
       "\"linear\", \"stepped\" or an ease (InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, InBack, OutBack, "
       "OutBounce)");
}

}  // namespace engine
