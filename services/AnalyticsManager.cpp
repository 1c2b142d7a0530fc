/*
 * Turns the game's analytics calls into trace events. The level and generic loggers only build a
 * parameter object and pass it to Send, which emits it under the event's name. User properties go
 * out as their own kind of event, with the same guard against exceptions.
 */
#include "services/AnalyticsManager.h"

#include "engine/core/log.h"

namespace game {

// Shifts the zero-based index to a one-based label: index 0 gives "Level_1". The index is not
// range-checked.
std::string LevelName(int levelIndex) { return "Level_" + std::to_string(levelIndex + 1); }

void AnalyticsManager::Send(const std::string& name, nlohmann::json params) {
  try {
    world().trace().Emit("analytics", {{"name", name}, {"params", std::move(params)}});
  } catch (const std::exception& e) {
    engine::log::Error("analytics event {} failed: {}", name, e.what());
  }
}

void AnalyticsManager::LogLevelStartEvent(const std::string& level) {
  Send(AnalyticsEvent::LEVEL_START, {{"level", level}});
}
void AnalyticsManager::LogLevelCompleteEvent(const std::string& level) {
  Send(AnalyticsEvent::LEVEL_COMPLETE, {{"level", level}});
}
// The count arrives as text and is sent as a JSON string, not as a number.
void AnalyticsManager::LogLevelFailEvent(const std::string& level, const std::string& failCount) {
  Send(AnalyticsEvent::LEVEL_FAIL, {{"level", level}, {"failcount", failCount}});
}
// The parameter's name becomes the key of the one-entry object, so each call carries exactly one
// parameter.
void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& paramValue) {
  Send(eventName, {{paramName, paramValue}});
}
void AnalyticsManager::SetUserproperties(const std::string& name, const std::string& value) {
  try {
    world().trace().Emit("user_property", {{"name", name}, {"value", value}});
  } catch (const std::exception& e) {
    engine::log::Error("user property {} failed: {}", name, e.what());
  }
}

}  // namespace game
