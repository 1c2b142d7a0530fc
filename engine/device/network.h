#pragma once
// Network reachability as a phone reports it. Headless runs report a local network until told
// otherwise, so that runs are the same on every machine; the window reads the machine's state.
#include <optional>

#include "engine/core/world.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

const char* ToString(NetworkReachability r);

class Network final : public WorldService {
 public:
  // Sensing the machine's own state (true) or reporting a local network (false).
  explicit Network(World& world, bool senseMachine = false);

  NetworkReachability reachability();
  // From now on report this (a script's `network`, the window's network key); empty: go back
  // to the default source.
  void Force(std::optional<NetworkReachability> value);
  std::optional<NetworkReachability> forced() const { return forced_; }

 private:
  NetworkReachability Sense();

  World& world_;
  bool senseMachine_;
  std::optional<NetworkReachability> forced_;
  NetworkReachability sensed_ = NetworkReachability::ReachableViaLocalAreaNetwork;
  double sensedAt_ = -1.0;  // real time of the last look at the machine
};

}  // namespace engine
