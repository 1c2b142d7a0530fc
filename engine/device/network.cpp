/*
 * Answers from the first source that applies: the forced value, the fixed local-network answer, or
 * the interfaces Linux lists under sysfs. Sensing never yields the carrier value; only Force can.
 */
#include "engine/device/network.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {

const char* ToString(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable: return "off";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "cellular";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "wifi";
  }
  return "off";
}

Network::Network(World& world, bool senseMachine) : world_(world), senseMachine_(senseMachine) {}

NetworkReachability Network::reachability() {
  if (forced_) return *forced_;
  if (!senseMachine_) return NetworkReachability::ReachableViaLocalAreaNetwork;
  // Looking at the machine costs file reads: once a second is plenty.
  const double now = world_.time().unscaledTime();
  // The negative start value makes the first call look at once. After a look at 10.0, a call at
  // 10.5 reuses the result and one at 11.0 looks again.
  if (sensedAt_ < 0 || now - sensedAt_ >= 1.0) {
    sensed_ = Sense();
    sensedAt_ = now;
  }
  return sensed_;
}

void Network::Force(std::optional<NetworkReachability> value) { forced_ = value; }

// Any interface but loopback that is up (or has a carrier) counts as a local network.
NetworkReachability Network::Sense() {
  namespace fs = std::filesystem;
  // Given an error code, the iterator does not throw when the directory cannot be opened; the loop
  // is skipped and the result is NotReachable.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/sys/class/net", ec)) {
    const std::string name = entry.path().filename().string();
    if (name == "lo") continue;
    std::ifstream state(entry.path() / "operstate");
    std::string s;
    state >> s;
    if (s == "up") return NetworkReachability::ReachableViaLocalAreaNetwork;
    // Some drivers report no better state than this, so the carrier file decides; a failed read
    // counts as no link.
    if (s == "unknown") {
      std::ifstream carrier(entry.path() / "carrier");
      int c = 0;
      if (carrier >> c && c == 1) return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
  }
  return NetworkReachability::NotReachable;
}

}  // namespace engine
