// The cost of the characters' skeletons in one frame: 20 views of the shared rig, each playing a
// looping library motion and cross-fading to another every half second, as a busy level does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/anim/skeleton_catalogue.h"
#include "engine/anim/skeleton_view.h"
#include "engine/core/world.h"
#include "engine/ui/draw_list.h"

namespace {

std::filesystem::path Assets() {
  if (const char* env = std::getenv("MENDABLES_ASSETS")) return env;
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

constexpr int kSkeletons = 20;
const char* const kLoops[] = {"final", "idle1", "idle2"};

struct Stage {
  engine::World world;
  std::vector<engine::SkeletonView*> views;

  Stage() {
    auto& catalogue = world.AddService<engine::SkeletonCatalogue>(Assets());
    const auto sample = catalogue.Load("Sample");
    world.CreateScene("Bench");
    for (int i = 0; i < kSkeletons; ++i) {
      auto* view = world.CreateObject("Hero" + std::to_string(i))->AddComponent<engine::SkeletonView>();
      view->SetSkeletonData(sample);
      view->SetAnimation(0, kLoops[i % 3], true);
      views.push_back(view);
    }
    world.Step();
  }
};

// One world frame: every view advances its tracks, poses its 14 bones and works out their
// transforms; every 30 frames each starts a cross-fade to its next motion.
void BM_TwentySkeletonsUpdatedPerFrame(benchmark::State& state) {
  Stage stage;
  long frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0)
      for (std::size_t i = 0; i < stage.views.size(); ++i)
        stage.views[i]->SetAnimation(0, kLoops[(static_cast<std::size_t>(frame / 30) + i) % 3], true);
    stage.world.Step();
  }
  state.SetItemsProcessed(state.iterations() * kSkeletons);
}
BENCHMARK(BM_TwentySkeletonsUpdatedPerFrame);

// What the renderer is handed for those 20 views: one sprite quad per visible slot.
void BM_TwentySkeletonsDrawn(benchmark::State& state) {
  Stage stage;
  engine::DrawContext context;
  context.toCanvas = engine::Affine2::Translate({540.0f, 960.0f});
  engine::DrawList list;
  for (auto _ : state) {
    list.Clear();
    for (auto* view : stage.views) view->Draw(list, context);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.SetItemsProcessed(state.iterations() * kSkeletons);
}
BENCHMARK(BM_TwentySkeletonsDrawn);

}  // namespace
