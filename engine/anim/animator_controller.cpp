/*
 * Turns animator JSON into controllers. Files go through the catalogue, which parses each name
 * once and shares the result, while states written inline are parsed straight from the prefab;
 * both paths meet in ParseAnimatorStates. Content that breaks the format is reported with its file
 * and its path inside that file.
 */
#include "engine/anim/animator_controller.h"

#include "engine/anim/animator_catalogue.h"
#include "engine/anim/json_reader.h"

namespace engine {
namespace {

// `fallback` fills in an axis the key leaves out: 0 for positions and 1 for scales, so a scale key
// with only x = 2 becomes (2, 1).
Timeline<Vec2> ReadPairKeys(const Json& list, const JsonReader& r, const std::string& at, float fallback,
                            float& lastKey) {
  return ReadKeys<Vec2>(
      list, r, at, {"time", "curve", "x", "y"},
      [&](const Json& k, const std::string& kat) {
        return Vec2{r.Number(k, "x", kat, fallback), r.Number(k, "y", kat, fallback)};
      },
      lastKey);
}

}  // namespace

AnimatorController ParseAnimatorStates(const Json& states, const JsonReader& r, const std::string& at) {
  AnimatorController out;
  for (const auto& [name, s] : r.Object(states, at).items()) {
    const std::string sat = JsonChild(at, name);
    r.OnlyKeys(r.Object(s, sat), sat, {"length", "loop", "position", "scale", "alpha"});
    AnimatorState state;
    state.name = name;
    // Shared by the three timeline reads below, then used as the length when the state gives none.
    // A state with neither keys nor a length therefore gets length 0.
    float lastKey = 0.0f;
    if (auto t = s.find("position"); t != s.end())
      state.position = ReadPairKeys(*t, r, JsonChild(sat, "position"), 0.0f, lastKey);
    if (auto t = s.find("scale"); t != s.end())
      state.scale = ReadPairKeys(*t, r, JsonChild(sat, "scale"), 1.0f, lastKey);
    if (auto t = s.find("alpha"); t != s.end())
      state.alpha = ReadKeys<float>(
          *t, r, JsonChild(sat, "alpha"), {"time", "curve", "value"},
          [&](const Json& k, const std::string& kat) { return r.RequiredNumber(k, "value", kat); }, lastKey);
    state.length = r.Number(s, "length", sat, lastKey);
    if (state.length < 0.0f) r.Fail(JsonChild(sat, "length"), "a length of 0 or more seconds");
    state.loop = r.Bool(s, "loop", sat, false);
    out.states.emplace(name, std::move(state));
  }
  return out;
}

AnimatorController ParseAnimatorController(const Json& json, const std::string& file) {
  const JsonReader r(file);
  r.Object(json, "/");
  r.OnlyKeys(json, "/", {"states", "default"});
  if (!json.contains("states")) r.Fail("/states", "an object of states by name");
  // The check above must come first: operator[] on a const object requires the key to exist.
  AnimatorController out = ParseAnimatorStates(json["states"], r, "/states");
  out.defaultState = r.String(json, "default", "/", "");
  // An empty default is allowed and means that the file starts nothing by itself.
  if (!out.defaultState.empty() && !out.Find(out.defaultState)) r.Fail("/default", "the name of one of the states");
  return out;
}

std::shared_ptr<const AnimatorController> AnimatorCatalogue::Load(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  const std::string file = "animators/" + name + ".json";
  auto data = std::make_shared<AnimatorController>(ParseAnimatorController(ReadJsonFile(folder_ / file, file), file));
  // Reached only when parsing succeeded, so a bad file is not remembered and the next Load reads
  // it again.
  cache_[name] = data;
  return data;
}

void FieldTraits<AnimatorControllerName>::Read(const Json& j, AnimatorControllerName& out, BindContext& ctx,
                                               const std::string& at) {
  if (!j.is_string() || j.get<std::string>().empty()) ctx.Fail(at, kName);
  out.name = j.get<std::string>();
  // Clears data from an earlier read, which could belong to another name. Left null, it makes the
  // animator load the file by name later.
  out.data = nullptr;
  if (auto* catalogue = ctx.Get<AnimatorCatalogue>()) out.data = catalogue->Load(out.name);
}

void FieldTraits<InlineAnimatorStates>::Read(const Json& j, InlineAnimatorStates& out, BindContext& ctx,
                                             const std::string& at) {
  out.data = std::make_shared<AnimatorController>(ParseAnimatorStates(j, JsonReader(ctx.file()), at));
}

}  // namespace engine
