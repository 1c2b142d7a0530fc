#pragma once
// Frame time. Game time runs at the time scale (0 stops it); real time always runs.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Time {
 public:
  // Scaled seconds of the current frame, and their sum since start.
  double deltaTime() const { return deltaTime_; }
  double time() const { return time_; }
  // Real seconds of the current frame, and since start.
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  std::int64_t frameCount() const { return frame_; }

  float timeScale() const { return timeScale_; }
  // Negative scales are clamped to 0. Reports changes to the listener (the trace).
  void SetTimeScale(float scale);

  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // The world calls this once at the start of every frame.
  void BeginFrame(double realSeconds);
  void SetScaleListener(std::function<void(float)> fn) { onScale_ = std::move(fn); }

 private:
  double deltaTime_ = 0.0;
  double time_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double unscaledTime_ = 0.0;
  std::int64_t frame_ = 0;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = -1;
  std::function<void(float)> onScale_;
};

// The wall clock. Headless runs set it at start and it advances with real time; a script can
// jump it forward. Local time is UTC unless an offset is set.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  WallClock();
  explicit WallClock(TimePoint start) : now_(start) {}

  TimePoint UtcNow() const { return now_; }
  TimePoint LocalNow() const { return now_ + std::chrono::minutes(offsetMinutes_); }
  void SetUtcOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }
  void Advance(double seconds);
  void Set(TimePoint t) { now_ = t; }

  // "2026-03-01T09:30:00Z" (a trailing offset like +02:00 is also understood). Throws
  // std::invalid_argument on anything else.
  static TimePoint ParseIso8601(const std::string& text);
  // "2026-03-01T09:30:00Z", or with milliseconds "2026-03-01T09:30:00.000Z".
  static std::string FormatIso8601(TimePoint t, bool withMilliseconds = false);

 private:
  TimePoint now_;
  int offsetMinutes_ = 0;
};

}  // namespace engine
