/*
 * Sends each message to one process-wide spdlog logger on stderr, then to the registered
 * listeners. The registry is built on first use and holds both the logger and the listener list;
 * guards and captures register in their constructors and use the id they got to leave again. The
 * console level filters only what spdlog prints, so listeners still receive lines the console
 * drops.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <memory>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::log {
namespace {

struct Registry {
  std::shared_ptr<spdlog::logger> logger;
  struct Entry {
    int id;
    bool everything;
    std::function<void(Level, std::string_view)> fn;
  };
  std::vector<Entry> listeners;
  // Ids count up and are not handed out again after a removal, so each guard removes only its own
  // entry.
  int nextId = 1;

  Registry() {
    logger = std::make_shared<spdlog::logger>("mendables", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger->set_pattern("[%l] %v");
    logger->set_level(spdlog::level::info);
  }
};

// The process has one log, like it has one console.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void Write(Level level, std::string_view message) {
  auto& r = registry();
  switch (level) {
    // The message is passed as an argument, not as the format string, so braces inside it print as
    // they stand.
    case Level::Info: r.logger->info("{}", message); break;
    case Level::Warning: r.logger->warn("{}", message); break;
    case Level::Error: r.logger->error("{}", message); break;
  }
  // A listener may log or unregister; walk a copy.
  auto listeners = r.listeners;
  for (const auto& e : listeners) {
    if (e.everything || level != Level::Info) e.fn(level, message);
  }
}

void SetConsoleLevel(Level lowest) {
  auto& r = registry();
  switch (lowest) {
    case Level::Info: r.logger->set_level(spdlog::level::info); break;
    case Level::Warning: r.logger->set_level(spdlog::level::warn); break;
    case Level::Error: r.logger->set_level(spdlog::level::err); break;
  }
}

namespace {
int addListener(bool everything, Listener fn) {
  auto& r = registry();
  int id = r.nextId++;
  r.listeners.push_back({id, everything, std::move(fn)});
  return id;
}
void removeListener(int id) {
  auto& l = registry().listeners;
  l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& e) { return e.id == id; }), l.end());
}
}  // namespace

ListenerGuard::ListenerGuard(Listener listener) : id_(addListener(false, std::move(listener))) {}
ListenerGuard::~ListenerGuard() { removeListener(id_); }

// The callback keeps this, so the capture must stay at one address until its destructor removes
// the entry.
Capture::Capture() : id_(addListener(true, [this](Level, std::string_view msg) { lines_.emplace_back(msg); })) {}
Capture::~Capture() { removeListener(id_); }

bool Capture::Contains(std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace engine::log
