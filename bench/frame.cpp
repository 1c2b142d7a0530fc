// The cost of one frame of a busy world: every object runs a timed sequence and an endless yoyo
// tween of its position, the load of a level full of idling, bobbing props.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace {

using namespace engine;

enum Load { kSequence = 1, kTween = 2, kBoth = kSequence | kTween };

// Ticks every half second of game time and bobs up and down forever.
class Bobber : public Component {
 public:
  explicit Bobber(int load) : load_(load) {}
  long ticks = 0;

 protected:
  void Start() override {
    if (load_ & kSequence) StartSequence("tick", Tick());
    const Vec2 at = gameObject().position();
    if (load_ & kTween)
      tween::MoveTo(gameObject(), {at.x, at.y + 0.05f}, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }

 private:
  Task Tick() {
    for (;;) {
      co_await Wait(0.5);
      ++ticks;
    }
  }
  int load_;
};

void BM_WorldStep(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const auto load = static_cast<int>(state.range(1));
  World world;
  TweenSystem& tweens = TweenSystem::Of(world);
  world.CreateScene("Bench");
  for (int i = 0; i < count; ++i) {
    GameObject* o = world.CreateObject("prop" + std::to_string(i));
    o->SetPosition({static_cast<float>(i % 100) * 0.01f - 0.5f, static_cast<float>(i / 100) * 0.01f - 0.5f});
    o->AddComponent<Bobber>(load);
  }
  world.Step();  // Start: every sequence and tween begins
  const auto want = [&](int part) { return static_cast<std::size_t>(load & part ? count : 0); };
  if (tweens.ActiveCount() != want(kTween) || world.sequences().Count() != want(kSequence))
    state.SkipWithError("the world did not start every sequence and tween");

  for (auto _ : state) world.Step();

  state.SetItemsProcessed(state.iterations() * count);  // objects a second
}
// The figure that matters is {10000, kBoth}; the others show where its time goes (load 0: the
// objects and their empty updates alone).
BENCHMARK(BM_WorldStep)
    ->ArgNames({"objects", "load"})
    ->Args({1000, kBoth})
    ->Args({10000, kBoth})
    ->Args({10000, kSequence})
    ->Args({10000, kTween})
    ->Args({10000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
