#pragma once
// The analytics logger. Every operation is guarded: a failure inside is logged as an error and
// never reaches the caller. Each event handed to the SDK is an `analytics` trace event.
#include <string>

#include "engine/core/registry.h"
#include "frame/Singleton.h"

namespace game {

namespace AnalyticsEvent {
inline constexpr const char* LEVEL_START = "level_start";
inline constexpr const char* LEVEL_COMPLETE = "level_complete";
inline constexpr const char* LEVEL_FAIL = "level_fail";
}  // namespace AnalyticsEvent

class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  static void Describe(engine::ComponentFields<AnalyticsManager>&) {}
  std::string_view TypeName() const override { return "AnalyticsManager"; }

  void LogLevelStartEvent(const std::string& level);
  void LogLevelCompleteEvent(const std::string& level);
  void LogLevelFailEvent(const std::string& level, const std::string& failCount);
  void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
  void SetUserproperties(const std::string& name, const std::string& value);

 private:
  void Send(const std::string& name, nlohmann::json params);
};

// "Level_" + (index + 1): the level name analytics sees.
std::string LevelName(int levelIndex);

}  // namespace game
