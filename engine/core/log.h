#pragma once
// The game's log: spdlog underneath, three levels. Warnings and errors are also handed to the
// log listeners (the trace turns them into "log" events; tests capture them).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace engine::log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);

template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Quiet keeps info lines off the console (headless runs print only what they are asked to).
void SetConsoleLevel(Level lowest);

using Listener = std::function<void(Level, std::string_view)>;

// Registers a listener for every line at warning or above; removed when the guard goes.
class ListenerGuard {
 public:
  explicit ListenerGuard(Listener listener);
  ~ListenerGuard();
  ListenerGuard(const ListenerGuard&) = delete;
  ListenerGuard& operator=(const ListenerGuard&) = delete;

 private:
  int id_;
};

// Collects every line (info included) while it lives; for tests.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view part) const;

 private:
  std::vector<std::string> lines_;
  int id_;
};

}  // namespace engine::log
