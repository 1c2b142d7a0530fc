/*
 * Runs the spawner of the ring mini-game as one timed sequence. Start launches it, and each round
 * has Spawn build a prefab copy under this object, place it, send it towards targetVong and add it
 * to the list of Minigame3Controller. The hat prefab comes last and always lands at one fixed
 * position, while the rings take a random height. Failures are logged and turned into null instead
 * of being thrown.
 */
#include "minigames/SpawnVong.h"

#include <string>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "minigames/Minigame3Controller.h"
#include "minigames/Vong.h"

namespace game {
namespace {

// Ring heights: whole anchored units from -22 (included) down to -300 (excluded).
constexpr int kHeightFirst = -22;
constexpr int kHeightSecond = -300;
constexpr engine::Vec2 kHatPosition{0.0f, -50.0f};

// A whole number from `first` (included) towards `second` (excluded), in either order.
int RangeFromTo(engine::Random& random, int first, int second) {
  // With -22 and -300 the order is reversed, so the call becomes Range(-299, -21), which yields
  // -299 to -22: the first bound stays included and the second stays excluded.
  if (second >= first) return random.Range(first, second);
  return random.Range(second + 1, first + 1);
}

}  // namespace

void SpawnVong::Describe(engine::ComponentFields<SpawnVong>& f) {
  f.Add("vongPref", &SpawnVong::vongPref)
      .Add("vongHatPref", &SpawnVong::vongHatPref)
      .Add("targetVong", &SpawnVong::targetVong);
}

void SpawnVong::Start() { SpawnerVong(); }

void SpawnVong::SpawnerVong() { spawn_ = StartSequence("IE_Spawn", IE_Spawn()); }

void SpawnVong::StopSpawn() {
  StopSequence(spawn_);
  spawn_.reset();
}

engine::Task SpawnVong::IE_Spawn() {
  // The loop runs once more than kRings. Rings appear at 0, 1.5 ... 7.5 s, and the wait after the
  // sixth brings the last round to 9 s.
  for (int i = 0; i <= kRings; ++i) {
    if (i < kRings) {
      const int y = RangeFromTo(world().random(), kHeightFirst, kHeightSecond);
      // A ring that cannot be made ends the whole sequence, so the hat-carrying object does not
      // come either.
      if (!Spawn(vongPref, i, {0.0f, static_cast<float>(y)})) co_return;
      co_await engine::Wait(kInterval);
    } else {
      Spawn(vongHatPref, i, kHatPosition);
    }
  }
}

Vong* SpawnVong::Spawn(const std::string& prefab, int index, engine::Vec2 anchored) {
  auto* assets = world().FindService<engine::AssetCatalogue>();
  if (!assets) {
    engine::log::Error("SpawnVong: no asset catalogue to make \"{}\"", prefab);
    return nullptr;
  }
  engine::GameObject* made = nullptr;
  try {
    made = assets->Instantiate(prefab, &gameObject());
  } catch (const std::exception& e) {
    engine::log::Error("SpawnVong: {}", e.what());
    return nullptr;
  }
  auto* vong = made->GetComponent<Vong>();
  if (!vong) {
    engine::log::Error("SpawnVong: \"{}\" has no Vong", prefab);
    // The copy is already in the world as a child, so it has to be destroyed or it would stay
    // there unmoved and unlisted.
    world().Destroy(made);
    return nullptr;
  }
  // Named as objects of one class under one parent are, so that a trace tells them apart.
  made->SetName("Vong" + std::to_string(index + 1));
  // Placing comes before Move, because Move reads the current height to build its destination.
  vong->RandomPos(anchored);
  if (targetVong) vong->Move(*targetVong);
  if (auto* controller = Minigame3Controller::Instance()) controller->vongs.emplace_back(vong);
  return vong;
}

}  // namespace game
