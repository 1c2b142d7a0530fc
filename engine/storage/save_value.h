#pragma once
// One value of the typed save store: a boolean, a 64-bit integer, a 64-bit float, a text or a
// date-time, and the names and JSON the trace shows for it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/time.h"

namespace engine {

// The order matches the alternatives of SaveValue.
enum class SaveType { Bool, Int, Float, String, DateTime };

using SaveValue = std::variant<bool, std::int64_t, double, std::string, WallClock::TimePoint>;

inline SaveType TypeOf(const SaveValue& value) { return static_cast<SaveType>(value.index()); }

// "bool", "int", "float", "string", "datetime": the trace's names and the database's.
std::string_view TypeName(SaveType type);
std::optional<SaveType> ParseTypeName(std::string_view name);

// The trace's JSON of a value: a date-time is ISO 8601 UTC text with milliseconds, a NaN or an
// infinity is null.
nlohmann::json ToJson(const SaveValue& value);

// "2026-03-01T09:30:00.000Z": UTC, milliseconds, rounded down (also before 1970).
std::string FormatIsoMillis(WallClock::TimePoint t);

}  // namespace engine
