// The cost of pointer dispatch over a busy screen: 2,000 UI elements (a level list of 40 rows
// of 50 buttons in a scroll view) and one frame of input. Each frame's events walk the whole UI
// for their hit test, so this is what a dense screen costs per pointer event.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/device/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_collection.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_services.h"

namespace {

using namespace engine;

constexpr int kRows = 40;
constexpr int kColumns = 50;  // kRows * kColumns = 2,000 elements

RectTransform* Place(GameObject* o, Vec2 at, Vec2 size) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return rt;
}

// A scroll view over the whole canvas; its content holds the rows, each row its buttons.
struct Screenful {
  World world;
  int clicks = 0;
  Screenful() {
    AddUiServices(world);
    world.CreateScene("Bench");
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = world.CreateObject("List", canvas);
    Place(view, {0, 0}, {1080, 1920});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = world.CreateObject("Content", view);
    scroll->content = Place(content, {0, 0}, {1080, kRows * 48.0f});
    for (int r = 0; r < kRows; ++r) {
      GameObject* row = world.CreateObject("Row" + std::to_string(r), content);
      Place(row, {0, r * 48.0f}, {1080, 48});
      for (int c = 0; c < kColumns; ++c) {
        GameObject* cell = world.CreateObject("Cell" + std::to_string(c), row);
        Place(cell, {c * 21.6f, 0}, {20, 46});
        cell->AddComponent<Image>()->sprite = "ui/level_cell";
        cell->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
      }
    }
    world.Step();
  }
};

// One frame carrying a single move of a drag in progress (the scroll view follows the finger).
void BM_PointerDragFrame(benchmark::State& state) {
  Screenful s;
  auto& input = s.world.Service<Input>();
  input.PointerDown({500, 900});
  input.PointerMove({500, 920});  // past the drag threshold: the drag has begun
  s.world.Step();
  float y = 920;
  for (auto _ : state) {
    y = y > 1500 ? 920 : y + 1;
    input.PointerMove({500, y});
    s.world.Step();
  }
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_PointerDragFrame)->Unit(benchmark::kMicrosecond);

// A tap: the down in one frame, the up and the click in the next.
void BM_PointerTapFrames(benchmark::State& state) {
  Screenful s;
  auto& input = s.world.Service<Input>();
  for (auto _ : state) {
    input.PointerDown({505, 905});
    s.world.Step();
    input.PointerUp({505, 905});
    s.world.Step();
  }
  if (s.clicks == 0) state.SkipWithError("the taps clicked nothing");
}
BENCHMARK(BM_PointerTapFrames)->Unit(benchmark::kMicrosecond);

// For comparison: one frame with no input at all.
void BM_IdleFrame(benchmark::State& state) {
  Screenful s;
  for (auto _ : state) s.world.Step();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// One hit test on its own: the walk of the whole UI and the search from the top.
void BM_Raycast(benchmark::State& state) {
  Screenful s;
  auto& events = s.world.Service<EventSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(events.Raycast({505, 905}));
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

// Collecting the draw list of the same screen, what a renderer does once a frame.
void BM_CollectDrawList(benchmark::State& state) {
  Screenful s;
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    CollectDrawList(s.world, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_CollectDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
