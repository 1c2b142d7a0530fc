/*
 * Turns each event into a stamped JSON line and passes it to up to three places: the output, an
 * in-memory record and the listeners. The filter applies to the output alone. Traces may share one
 * output, which stays open as long as one of them holds it.
 */
#include "engine/core/trace.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace engine {

struct Trace::Sink {
  std::ofstream file;
  bool toStdout = false;
  std::ostream* out() { return toStdout ? &std::cout : (file.is_open() ? &file : nullptr); }
};

Trace::Trace() : sink_(std::make_shared<Sink>()) {}
Trace::~Trace() { Flush(); }

// A fresh sink replaces the old one, so traces that shared the old sink keep writing there.
void Trace::Open(const std::string& path) {
  sink_ = std::make_shared<Sink>();
  if (path.empty()) return;
  if (path == "-") {
    sink_->toStdout = true;
    return;
  }
  sink_->file.open(path, std::ios::out | std::ios::trunc);
  if (!sink_->file) throw std::runtime_error("cannot open trace file " + path);
}

// The filter is copied, so later filter changes on either trace leave the other alone.
void Trace::ShareSink(const Trace& other) {
  sink_ = other.sink_;
  only_ = other.only_;
}

// Blanks around a kind and empty parts are dropped: "scene, log,," keeps scene and log. Text with
// nothing but commas leaves the set empty, which lets everything through.
void Trace::SetFilter(std::string_view kinds) {
  only_.clear();
  while (!kinds.empty()) {
    auto comma = kinds.find(',');
    auto part = kinds.substr(0, comma);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (!part.empty()) only_.emplace(part);
    if (comma == std::string_view::npos) break;
    kinds.remove_prefix(comma + 1);
  }
}

void Trace::Emit(std::string_view kind, Json fields) {
  auto [t, f] = clock_ ? clock_() : std::pair<double, std::int64_t>{0.0, 0};
  Json ev = Json::object();
  ev["t"] = std::round(t * 1000.0) / 1000.0;
  ev["f"] = f;
  ev["ev"] = kind;
  if (fields.is_object()) {
    // Copied after the stamps, so a field named t, f or ev replaces the stamp.
    for (auto& [k, v] : fields.items()) ev[k] = std::move(v);
  }
  if (only_.empty() || only_.count(kind) != 0) {
    // Invalid UTF-8 is written as replacement characters; the default handler would throw.
    if (auto* out = sink_->out()) *out << ev.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  }
  if (recording_) recorded_.push_back(ev);
  if (!listeners_.empty()) {
    // Walks a copy because a listener may add or remove listeners. One removed during the walk
    // still receives this event.
    auto copy = listeners_;
    for (auto& [id, fn] : copy) fn(ev);
  }
}

int Trace::AddListener(Listener listener) {
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Trace::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

std::vector<Trace::Json> Trace::Of(std::string_view kind) const {
  std::vector<Json> out;
  for (const auto& e : recorded_)
    if (e["ev"] == kind) out.push_back(e);
  return out;
}

void Trace::Flush() {
  if (auto* out = sink_->out()) out->flush();
}

}  // namespace engine
