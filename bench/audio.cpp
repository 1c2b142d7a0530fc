// Clip rendering at start-up: the whole sound bank (effects, music, music-mix parts) into a
// ClipLibrary, cold (an empty clip cache: everything synthesised and stored) and warm (every clip
// read back from the cache). The game's start-up budget is 300 ms, warm.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/audio/sound_bank.h"

namespace {

std::filesystem::path BankPath() {
  if (const char* assets = std::getenv("MENDABLES_ASSETS"))
    return std::filesystem::path(assets) / "sound" / "bank.json";
  // Run from the build folder of a source tree.
  for (auto dir = std::filesystem::current_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
    if (std::filesystem::exists(dir / "assets" / "sound" / "bank.json")) return dir / "assets" / "sound" / "bank.json";
  return "assets/sound/bank.json";
}

std::filesystem::path CacheFolder() {
  return std::filesystem::temp_directory_path() / ("mendables-bench-clips-" + std::to_string(::getpid()));
}

engine::SoundBankOptions Options() {
  engine::SoundBankOptions options;
  options.bank = BankPath();
  options.cacheFolder = CacheFolder();
  return options;
}

void Report(benchmark::State& state, const engine::SoundBankReport& r) {
  state.counters["clips"] = r.effects + r.music;
  state.counters["rendered"] = r.rendered;
  state.counters["cached"] = r.fromCache;
}

void BM_SoundBankCold(benchmark::State& state) {
  const auto options = Options();
  engine::SoundBankReport report;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(*options.cacheFolder);
    engine::ClipLibrary library;
    state.ResumeTiming();
    report = engine::LoadSoundBank(library, options);
    benchmark::DoNotOptimize(library.size());
  }
  Report(state, report);
  std::filesystem::remove_all(*options.cacheFolder);
}
BENCHMARK(BM_SoundBankCold)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_SoundBankWarm(benchmark::State& state) {
  const auto options = Options();
  {
    engine::ClipLibrary fill;
    engine::LoadSoundBank(fill, options);
  }
  engine::SoundBankReport report;
  for (auto _ : state) {
    engine::ClipLibrary library;
    report = engine::LoadSoundBank(library, options);
    benchmark::DoNotOptimize(library.size());
  }
  Report(state, report);
  std::filesystem::remove_all(*options.cacheFolder);
}
BENCHMARK(BM_SoundBankWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
