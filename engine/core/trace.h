#pragma once
// The trace: one JSON object a line for every observable effect (a sound, a scene switch, a
// preference written ...). Tests and outside checks read it; its format is an outside interface.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Trace {
 public:
  using Json = nlohmann::json;
  // What stamps each event: real seconds since start and the frame number.
  using Clock = std::function<std::pair<double, std::int64_t>()>;
  using Listener = std::function<void(const Json&)>;

  Trace();
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // "-" writes to standard output; an empty path writes nowhere. Throws when the file cannot
  // be opened.
  void Open(const std::string& path);
  // Comma-separated kinds to keep; empty keeps everything.
  void SetFilter(std::string_view kinds);
  // Writes into the same file as `other` with the same filter (a relaunch within one run).
  void ShareSink(const Trace& other);
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // Emits {"t":..., "f":..., "ev":kind, ...fields}. Fields must be a JSON object (or null).
  void Emit(std::string_view kind, Json fields = Json::object());

  // Listeners see every event, filtered or not (the script's wait-until uses this).
  int AddListener(Listener listener);
  void RemoveListener(int id);

  // Keeps every emitted event in memory; for tests.
  void SetRecording(bool on) { recording_ = on; }
  const std::vector<Json>& Recorded() const { return recorded_; }
  void ClearRecorded() { recorded_.clear(); }
  // Recorded events of one kind, in order.
  std::vector<Json> Of(std::string_view kind) const;

  void Flush();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
  std::set<std::string, std::less<>> only_;
  Clock clock_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
  bool recording_ = false;
  std::vector<Json> recorded_;
};

}  // namespace engine
