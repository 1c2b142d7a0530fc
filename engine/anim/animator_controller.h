#pragma once
// An animator's states, as data: each a length in seconds, a loop flag and keyframes of what it
// does to its object (local position, local scale, alpha). Values are absolute. Written in
// "animators/<name>.json" or inline in a prefab (docs/skeleton-format.md, "Animators").
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/curve.h"
#include "engine/core/registry.h"

namespace engine {

class JsonReader;

struct AnimatorState {
  std::string name;
  float length = 0.0f;
  bool loop = false;
  std::optional<Timeline<Vec2>> position;  // local position
  std::optional<Timeline<Vec2>> scale;     // local scale
  std::optional<Timeline<float>> alpha;    // of the object's canvas group or graphic
};

struct AnimatorController {
  std::map<std::string, AnimatorState, std::less<>> states;
  std::string defaultState;  // played whenever the animator is enabled; empty for none

  const AnimatorState* Find(std::string_view state) const {
    auto it = states.find(state);
    return it == states.end() ? nullptr : &it->second;
  }
};

// A file: {"states": {...}, "default": "<state>"}.
AnimatorController ParseAnimatorController(const Json& json, const std::string& file);
// The "states" object alone, found at `at` of some file.
AnimatorController ParseAnimatorStates(const Json& states, const JsonReader& reader, const std::string& at);

// Prefab fields of these types: "controller" names a file, "states" writes the states inline.
struct AnimatorControllerName {
  std::string name;
  std::shared_ptr<const AnimatorController> data;  // read at bind time when the catalogue is known
};
struct InlineAnimatorStates {
  std::shared_ptr<const AnimatorController> data;
};

template <>
struct FieldTraits<AnimatorControllerName> {
  static constexpr const char* kName = "the name of an animator file (animators/<name>.json)";
  // Reads the file at once when the binder carries an AnimatorCatalogue, so that a bad file
  // fails the prefab; otherwise the animator reads it when it joins the world.
  static void Read(const Json& j, AnimatorControllerName& out, BindContext& ctx, const std::string& at);
  static Json Write(const AnimatorControllerName& v) { return v.name; }
};

template <>
struct FieldTraits<InlineAnimatorStates> {
  static constexpr const char* kName = "an object of animator states by name";
  static void Read(const Json& j, InlineAnimatorStates& out, BindContext& ctx, const std::string& at);
  static Json Write(const InlineAnimatorStates& v) { return v.data ? Json::object() : Json(); }
};

}  // namespace engine
