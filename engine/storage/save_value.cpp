/*
 * Gives a save value's type tag its text name and back, and turns the value itself into JSON by
 * visiting whichever alternative it holds.
 */
#include "engine/storage/save_value.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
// The index is the enum's numeric value, so the order must follow SaveType: DateTime is 4 and
// reads "datetime".
constexpr std::array<std::string_view, 5> kTypeNames{"bool", "int", "float", "string", "datetime"};
}

// at() throws std::out_of_range for a number outside the enum instead of reading past the table.
std::string_view TypeName(SaveType type) { return kTypeNames.at(static_cast<std::size_t>(type)); }

std::optional<SaveType> ParseTypeName(std::string_view name) {
  for (std::size_t i = 0; i < kTypeNames.size(); ++i)
    if (kTypeNames[i] == name) return static_cast<SaveType>(i);
  return std::nullopt;
}

nlohmann::json ToJson(const SaveValue& value) {
  struct Visitor {
    nlohmann::json operator()(bool b) const { return b; }
    nlohmann::json operator()(std::int64_t i) const { return i; }
    // JSON has no NaN or infinity; null is what a trace line can carry.
    nlohmann::json operator()(double d) const { return std::isfinite(d) ? nlohmann::json(d) : nlohmann::json(); }
    nlohmann::json operator()(const std::string& s) const { return s; }
    nlohmann::json operator()(WallClock::TimePoint t) const { return FormatIsoMillis(t); }
  };
  return std::visit(Visitor{}, value);
}

std::string FormatIsoMillis(WallClock::TimePoint t) { return WallClock::FormatIso8601(t, true); }

}  // namespace engine
