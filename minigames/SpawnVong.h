#pragma once
// The ring-and-hat mini-game's spawner: six rings at random heights 1.5 s apart, then the
// hat-carrying object at 9 s, each made from its prefab as a child of this object (Vong1 ...
// Vong7) and sent towards targetVong.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"

namespace game {

class Vong;

class SpawnVong : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<SpawnVong>& f);
  std::string_view TypeName() const override { return "SpawnVong"; }

  static constexpr int kRings = 6;
  static constexpr double kInterval = 1.5;

  // Starts a spawn sequence (the spawner also starts one by itself when it starts).
  void SpawnerVong();
  // Ends the running spawn sequence, if any; what was spawned stays.
  void StopSpawn();
  bool spawning() const { return !spawn_.expired(); }

  std::string vongPref;     // the prefab of an ordinary ring
  std::string vongHatPref;  // the prefab of the hat-carrying object
  engine::Handle<engine::GameObject> targetVong;

 protected:
  void Start() override;

 private:
  engine::Task IE_Spawn();
  // Copy number index + 1 of the prefab under this object, placed, sent off and listed; null if
  // it failed.
  Vong* Spawn(const std::string& prefab, int index, engine::Vec2 anchored);

  engine::SequenceRef spawn_;
};

}  // namespace game
