/*
 * Keeps frame time and a separate wall clock, and converts wall times to and from ISO 8601 text.
 * Each frame's real seconds feed an unscaled total directly and a game total through the time
 * scale. The wall clock moves only when it is advanced or set, so it does not follow the machine's
 * clock after construction. Parsing rejects malformed text by throwing, and both directions work
 * in UTC.
 */
#include "engine/core/time.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace engine {

void Time::SetTimeScale(float scale) {
  if (scale < 0.0f) scale = 0.0f;
  // Compared after clamping, so asking for -1 while the scale is 0 reports nothing. The current
  // frame's delta stays as it was; the new scale counts from the next BeginFrame.
  if (scale == timeScale_) return;
  timeScale_ = scale;
  if (onScale_) onScale_(scale);
}

void Time::BeginFrame(double realSeconds) {
  ++frame_;
  unscaledDeltaTime_ = realSeconds;
  unscaledTime_ += realSeconds;
  // At scale 0.5 a real frame of 0.02 s adds 0.01 s of game time; at 0 game time stands still
  // while the frame count and real time go on.
  deltaTime_ = realSeconds * static_cast<double>(timeScale_);
  time_ += deltaTime_;
}

WallClock::WallClock() : now_(std::chrono::system_clock::now()) {}

void WallClock::Advance(double seconds) {
  now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

WallClock::TimePoint WallClock::ParseIso8601(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  int consumed = 0;
  // The %n stores how many characters were read but does not count as a conversion, hence six. A
  // second of 60 is let through and rolls into the next minute.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6 || mo < 1 ||
      mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) {
    throw std::invalid_argument("not an ISO 8601 time: " + text);
  }
  std::string rest = text.substr(static_cast<std::size_t>(consumed));
  // Fractions of a second are accepted and dropped.
  if (!rest.empty() && rest[0] == '.') {
    std::size_t i = 1;
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') ++i;
    rest = rest.substr(i);
  }
  int offset = 0;
  if (rest == "Z" || rest.empty()) {
    offset = 0;
  } else if ((rest[0] == '+' || rest[0] == '-') && rest.size() == 6 && rest[3] == ':') {
    int oh = 0, om = 0;
    if (std::sscanf(rest.c_str() + 1, "%2d:%2d", &oh, &om) != 2) throw std::invalid_argument("bad offset in " + text);
    // Minutes east of UTC, subtracted below: 09:30:00+02:00 gives 120 and becomes 07:30 UTC.
    offset = (oh * 60 + om) * (rest[0] == '-' ? -1 : 1);
  } else {
    throw std::invalid_argument("not an ISO 8601 time: " + text);
  }
  using namespace std::chrono;
  const auto days = sys_days{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}};
  // Catches days the range check above lets through, such as 30 February.
  if (!(year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}).ok())
    throw std::invalid_argument("no such date: " + text);
  return time_point_cast<system_clock::duration>(days + hours{h} + minutes{mi} + seconds{s} - minutes{offset});
}

std::string WallClock::FormatIso8601(TimePoint t, bool withMilliseconds) {
  using namespace std::chrono;
  // Rounds down instead of toward zero, which keeps the time of day non-negative before 1970: 1.5
  // ms before the epoch prints as 23:59:59.998 on 31 December 1969.
  const auto ms = floor<milliseconds>(t);
  const auto dp = floor<days>(ms);
  const year_month_day ymd{dp};
  const hh_mm_ss hms{ms - dp};
  char buf[48];
  const int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                              static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                              static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                              static_cast<int>(hms.seconds().count()));
  if (withMilliseconds) {
    std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), ".%03dZ",
                  static_cast<int>(hms.subseconds().count()));
  } else {
    std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "Z");
  }
  return buf;
}

}  // namespace engine
