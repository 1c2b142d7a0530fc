#pragma once
// How a body moves: dynamic bodies fall and are pushed, kinematic ones move only by their
// velocity (or their transform), static ones only by their transform.
#include <string>

#include "engine/core/registry.h"

namespace engine {

enum class BodyType2D { Dynamic, Kinematic, Static };

// Data files name body types "Dynamic", "Kinematic" or "Static".
template <>
struct FieldTraits<BodyType2D> {
  static constexpr const char* kName = "a body type (\"Dynamic\", \"Kinematic\" or \"Static\")";
  static void Read(const Json& j, BodyType2D& out, BindContext& ctx, const std::string& at) {
    const std::string s = j.is_string() ? j.get<std::string>() : std::string();
    if (s == "Dynamic") {
      out = BodyType2D::Dynamic;
    } else if (s == "Kinematic") {
      out = BodyType2D::Kinematic;
    } else if (s == "Static") {
      out = BodyType2D::Static;
    } else {
      ctx.Fail(at, kName);
    }
  }
  static Json Write(const BodyType2D& v) {
    switch (v) {
      case BodyType2D::Dynamic: return "Dynamic";
      case BodyType2D::Kinematic: return "Kinematic";
      case BodyType2D::Static: return "Static";
    }
    return "Dynamic";
  }
};

}  // namespace engine
