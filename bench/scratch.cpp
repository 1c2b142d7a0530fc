// What a scratch surface costs a frame at 128 x 128 cells: one stroke segment and the progress
// recompute, the pixel refresh for drawing, and a whole headless frame with the pointer held.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/device/input.h"
#include "engine/scratch/scratch_surface.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_collection.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_services.h"

namespace {

using namespace engine;

// A 400 x 400 surface with a brush of 40 units, scrubbed left and right in rows, 12 units a frame
// (a fast finger at 60 fps).
struct Rig {
  Rig() {
    world = std::make_unique<World>();
    AddUiServices(*world);
    world->CreateScene("Bench");
    GameObject* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* o = world->CreateObject("surface", canvas);
    o->AddComponent<RectTransform>()->SetSize({400.0f, 400.0f});
    surface = o->AddComponent<ScratchSurface>();
    surface->SetResolution(128, 128);
    tool = world->CreateObject("tool", canvas);
    surface->SetTrackedObject(tool);
  }
  // The next point of the scrub, local to the surface.
  Vec2 Next() {
    x += dir * 12.0f;
    if (x > 200.0f || x < -200.0f) {
      dir = -dir;
      y = y >= 180.0f ? -180.0f : y + 40.0f;
    }
    return {x, y};
  }
  std::unique_ptr<World> world;
  ScratchSurface* surface = nullptr;
  GameObject* tool = nullptr;
  float x = -200.0f, y = -180.0f, dir = 1.0f;
};

void BM_ScratchStrokeAndProgress(benchmark::State& state) {
  Rig rig;
  Vec2 last = rig.Next();
  for (auto _ : state) {
    const Vec2 p = rig.Next();
    if (rig.surface->Scratch(last, p)) rig.surface->UpdateProgress();
    last = p;
    if (rig.surface->Progress() > 0.95f) rig.surface->ResetMask();
    benchmark::DoNotOptimize(rig.surface->Progress());
  }
}
BENCHMARK(BM_ScratchStrokeAndProgress);

void BM_ScratchStrokeProgressAndPixels(benchmark::State& state) {
  Rig rig;
  DrawList list;
  CollectDrawList(*rig.world, list);
  Vec2 last = rig.Next();
  for (auto _ : state) {
    const Vec2 p = rig.Next();
    if (rig.surface->Scratch(last, p)) rig.surface->UpdateProgress();
    last = p;
    if (rig.surface->Progress() > 0.95f) rig.surface->ResetMask();
    list.Clear();
    CollectDrawList(*rig.world, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_ScratchStrokeProgressAndPixels);

// Worst case for the pixels: the whole mask changes at once (fill instantly), every frame.
void BM_ScratchFullRefill(benchmark::State& state) {
  Rig rig;
  DrawList list;
  bool full = false;
  for (auto _ : state) {
    full = !full;
    if (full) {
      rig.surface->FillInstantly();
    } else {
      rig.surface->ResetMask();
    }
    rig.surface->UpdateProgress();
    list.Clear();
    CollectDrawList(*rig.world, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_ScratchFullRefill);

// A whole headless frame (input, update, draw collection) with the pointer held and the tracked
// tool moving.
void BM_ScratchWorldFrame(benchmark::State& state) {
  Rig rig;
  rig.world->Service<Input>().PointerDown({540.0f, 960.0f});
  DrawList list;
  for (auto _ : state) {
    const Vec2 p = rig.Next();
    rig.tool->SetLocalPosition({p.x, p.y - 192.0f});
    rig.world->Step();
    if (rig.surface->Progress() > 0.95f) rig.surface->ResetMask();
    list.Clear();
    CollectDrawList(*rig.world, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_ScratchWorldFrame);

}  // namespace
