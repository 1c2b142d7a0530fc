// What the physics stage costs a frame in a busy mini-game: 100 dynamic bodies falling on a
// floor among 50 static trigger colliders, while a dragged trigger tool sweeps across them.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using namespace engine;

// Builds one scene of floor, trigger targets, balls and a moving tool, then times repeated physics
// steps over it. Each iteration places the tool, and at times the balls, before stepping, so the
// step sees the new positions. The listener on the tool tallies its callbacks, and that total
// becomes the reported average per frame.
class Counter : public Component, public TriggerListener2D, public CollisionListener2D {
 public:
  // Enter and exit both count, so passing through one target adds two.
  void OnTriggerEnter2D(Collider2D&) override { ++count; }
  void OnTriggerExit2D(Collider2D&) override { ++count; }
  void OnCollisionEnter2D(const Collision2D&) override { ++count; }
  long count = 0;
};

void BM_PhysicsFrame(benchmark::State& state) {
  World world;
  world.CreateScene("Bench");
  GameObject* floor = world.CreateObject("floor");
  floor->SetLocalPosition({0.0f, -0.9f});
  floor->AddComponent<BoxCollider2D>()->size = {1.2f, 0.05f};
  for (int i = 0; i < 50; ++i) {
    GameObject* t = world.CreateObject("target");
    t->SetLocalPosition({-0.5f + 0.02f * static_cast<float>(i), 0.0f});
    auto* box = t->AddComponent<BoxCollider2D>();
    box->size = {0.01f, 0.3f};
    box->isTrigger = true;
  }
  std::vector<GameObject*> balls;
  for (int i = 0; i < 100; ++i) {
    GameObject* b = world.CreateObject("ball");
    b->AddComponent<CircleCollider2D>()->radius = 0.01f;
    b->AddComponent<Rigidbody2D>();
    balls.push_back(b);
  }
  GameObject* tool = world.CreateObject("tool");
  auto* toolBox = tool->AddComponent<BoxCollider2D>();
  toolBox->size = {0.05f, 0.05f};
  toolBox->isTrigger = true;
  auto* counter = tool->AddComponent<Counter>();
  PhysicsWorld& physics = PhysicsWorld::Of(world);

  int frame = 0;
  for (auto _ : state) {
    // Every two seconds the balls are dropped again from a grid above the floor.
    if (frame % 120 == 0)
      for (std::size_t i = 0; i < balls.size(); ++i) {
        // The integer division picks the row before the cast: ball 37 lands in column 7, row 3, at
        // (0.2, 0.35). Frame 0 also comes here, which gives the balls their first positions.
        balls[i]->SetPosition({-0.5f + 0.1f * static_cast<float>(i % 10), 0.2f + 0.05f * static_cast<float>(i / 10)});
        // Without this reset a ball would keep its old velocity into the next drop.
        balls[i]->GetComponent<Rigidbody2D>()->SetVelocity({});
      }
    const float phase = static_cast<float>(frame % 120) / 120.0f;
    // The tool moves 0.01 a frame, so frame 30 puts it at x = -0.3; after frame 119 it jumps back
    // to -0.6.
    tool->SetPosition({-0.6f + 1.2f * phase, 0.0f});
    physics.Step(1.0 / 60.0);
    ++frame;
  }
  benchmark::DoNotOptimize(counter->count);
  state.counters["contacts/frame"] = benchmark::Counter(static_cast<double>(counter->count) / frame);
}
BENCHMARK(BM_PhysicsFrame);

}  // namespace
