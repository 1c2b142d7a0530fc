// What a frame of drawing costs: the software renderer (headless screenshots, CI) on a busy
// screen, and the caches that keep rasterising and text rendering off the per-frame path.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/software_renderer.h"

namespace {

using namespace engine;

// A throw-away assets folder with a few sprites of the game's style.
class BenchAssets {
 public:
  BenchAssets()
      : root_(std::filesystem::temp_directory_path() / ("mendables-bench-render-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "art" / "ui");
    std::ofstream(root_ / "art" / "ui" / "button.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="120"><rect x="3" y="3" width="294" )"
           R"(height="114" rx="40" fill="#5fd35f" stroke="#1d3b1d" stroke-width="6"/><circle cx="60" cy="60" r="30" )"
           R"(fill="#fff"/></svg>)";
    std::ofstream(root_ / "art" / "ui" / "icon.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96"><circle cx="48" cy="48" r="44" )"
           R"(fill="#f6c945" stroke="#3b2d0b" stroke-width="6"/></svg>)";
  }
  ~BenchAssets() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  RenderOptions options() const { return {root_, {}}; }

 private:
  std::filesystem::path root_;
};

// A busy screen: `n` commands, a third each rects, sprites and texts, some turned and faded.
DrawList BusyScreen(int n) {
  DrawList list;
  for (int i = 0; i < n; ++i) {
    DrawCommand c;
    c.center = {static_cast<float>(60 + (i * 97) % 960), static_cast<float>(60 + (i * 131) % 1800)};
    c.size = {160, 80};
    c.rotation = i % 7 == 0 ? 15.0f : 0.0f;
    c.color = {1, 1, 1, i % 5 == 0 ? 0.6f : 1.0f};
    switch (i % 3) {
      case 0:
        c.kind = DrawCommand::Kind::Rect;
        c.color = {0.3f, 0.6f, 0.9f, c.color.a};
        c.cornerRadius = i % 2 == 0 ? 20.0f : 0.0f;
        break;
      case 1:
        c.kind = DrawCommand::Kind::Sprite;
        c.sprite = i % 2 == 0 ? "ui/button" : "ui/icon";
        break;
      default:
        c.kind = DrawCommand::Kind::Text;
        c.text = "Level " + std::to_string(i % 20);
        c.fontSize = 40;
        break;
    }
    list.commands.push_back(std::move(c));
  }
  return list;
}

void BM_SoftwareFrame(benchmark::State& state) {
  const BenchAssets assets;
  const int scale = static_cast<int>(state.range(1));
  SoftwareRenderer renderer(540 * scale, 960 * scale, assets.options());
  const DrawList list = BusyScreen(static_cast<int>(state.range(0)));
  renderer.Render(list);  // warm the caches: a steady frame is what the game draws
  for (auto _ : state) renderer.Render(list);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SoftwareFrame)->Args({200, 1})->Args({200, 2})->Args({1000, 1})->Unit(benchmark::kMillisecond);

// A sprite growing in a tween: most frames stay in a size bucket, a few rasterise anew.
void BM_SpriteGrowing(benchmark::State& state) {
  const BenchAssets assets;
  SoftwareRenderer renderer(540, 960, assets.options());
  DrawList list;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Sprite;
  c.sprite = "ui/button";
  c.center = {540, 960};
  int frame = 0;
  for (auto _ : state) {
    const float s = 1.0f + static_cast<float>(frame++ % 120) / 120.0f;
    c.size = {300 * s, 120 * s};
    list.commands = {c};
    renderer.Render(list);
  }
  state.counters["rasterisations"] = static_cast<double>(renderer.stats().rasterisations);
}
BENCHMARK(BM_SpriteGrowing)->Unit(benchmark::kMicrosecond);

void BM_Capture(benchmark::State& state) {
  const BenchAssets assets;
  SoftwareRenderer renderer(1080, 1920, assets.options());
  renderer.Render(BusyScreen(100));
  for (auto _ : state) benchmark::DoNotOptimize(renderer.Capture());
}
BENCHMARK(BM_Capture)->Unit(benchmark::kMillisecond);

}  // namespace
