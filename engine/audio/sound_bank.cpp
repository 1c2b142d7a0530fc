/*
 * Fills a ClipLibrary from a bank file in stages: read and check the JSON, build one Job per clip,
 * run the jobs on several threads, then add the results on the calling thread. Each job is handled
 * by one worker, so the workers share only an atomic counter and the const cache. A failure is
 * stored in its job and looked at during collection, so one bad render does not stop the others.
 */
#include "engine/audio/sound_bank.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "engine/audio/clip_cache.h"
#include "engine/audio/effect_recipe.h"
#include "engine/audio/json_fields.h"
#include "engine/audio/note_pattern.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Bump these whenever the synthesiser or the pattern renderer changes what it produces: every
// cached clip of that kind is then rendered again.
constexpr int kEffectRendererVersion = 1;
constexpr int kPatternRendererVersion = 2;

Json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw DataError(path.string(), "(file)", "a readable sound file");
  try {
    return Json::parse(in);
  } catch (const Json::parse_error& e) {
    throw DataError(path.string(), "(file)", std::string("valid JSON: ") + e.what());
  }
}

// The fields down to isMusic are filled in before the threads start; the worker that takes the job
// writes the rest, and they are read once RunAll has returned.
struct Job {
  std::string name;
  std::uint64_t key = 0;
  std::function<ClipRef()> render;
  bool isMusic = false;
  ClipRef clip;
  bool cached = false;
  std::string cacheProblem;
  std::exception_ptr failure;
};

// Nothing may escape from here: an exception leaving a thread's function would end the whole
// process.
void Run(Job& job, const ClipCache& cache) {
  try {
    job.clip = cache.Load(job.name, job.key);
    job.cached = job.clip != nullptr;
    if (!job.clip) {
      job.clip = job.render();
      cache.Store(*job.clip, job.key, &job.cacheProblem);
    }
  } catch (...) {
    job.failure = std::current_exception();
  }
}

// hardware_concurrency may itself return 0, hence the floor of 1. The count is then capped by the
// jobs, and the calling thread does its share: 8 threads for 3 jobs means two extra threads plus
// the caller.
void RunAll(std::vector<Job>& jobs, const ClipCache& cache, unsigned threads) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(jobs.size()));
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    // Each next++ hands out an index once, so a thread that finishes early simply takes the next
    // job.
    for (std::size_t i = next++; i < jobs.size(); i = next++) Run(jobs[i], cache);
  };
  // Declared after `next` and `worker`, so it is destroyed before them: the jthreads join there,
  // while what they refer to still exists.
  std::vector<std::jthread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
}

}  // namespace

SoundBankReport LoadSoundBank(ClipLibrary& library, const SoundBankOptions& options) {
  const auto began = std::chrono::steady_clock::now();
  const std::string file = options.bank.string();
  const Json bank = ReadJson(options.bank);

  // Everything is read and checked before anything renders, so a broken file adds nothing.
  audio_data::ObjectReader top(bank, file, "");
  const Json* effectsJson = top.Get("effects");
  if (!effectsJson) top.Fail("effects", "an object of effect recipes by clip name (it is required)");
  const std::vector<SynthRecipe> effects = ParseEffects(*effectsJson, file, "effects");
  std::vector<NotePattern> patterns;
  if (const Json* list = top.Get("patterns")) {
    if (!list->is_array()) top.Fail("patterns", "a list of pattern file names");
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (!(*list)[i].is_string()) throw DataError(file, audio_data::Item("patterns", i), "a pattern file name");
      const auto path = options.bank.parent_path() / (*list)[i].get<std::string>();
      auto more = ParsePatterns(ReadJson(path), path.string());
      patterns.insert(patterns.end(), more.begin(), more.end());
    }
  }
  top.Finish();
  // Catches a pattern that shares its name with an effect as well as two patterns from different
  // files.
  std::set<std::string> names;
  for (const auto& e : effects) names.insert(e.name);
  for (const auto& p : patterns)
    if (!names.insert(p.name).second)
      throw DataError(file, "patterns", "clip names used once, \"" + p.name + "\" is named twice");

  // The error_code overload reports a missing font without throwing. A bank with no patterns needs
  // no font, so it gets no warning.
  std::error_code ec;
  const auto fontSize = std::filesystem::file_size(options.soundFont, ec);
  if (ec && !patterns.empty()) {
    log::Warn("audio: no sound font at {}; the game has no music", options.soundFont);
    patterns.clear();
  }

  std::vector<Job> jobs;
  // The music first: the longest renders, so the cores finish together.
  for (const NotePattern& p : patterns) {
    // Whatever shapes the sound goes into the key, so editing the pattern, or a font of another
    // path or size, leads to a new render.
    const std::string key = fmt::format("pattern v{}|{}|{}|{}|{}", kPatternRendererVersion, p.name, p.source.dump(),
                                        options.soundFont, fontSize);
    Job& job = jobs.emplace_back();
    job.name = p.name;
    job.key = ClipCache::KeyOf(key);
    // Refers to the element inside `patterns`, not a copy, so that vector must stay unchanged
    // until RunAll returns. The same holds for `effects` below.
    job.render = [&p, &options] { return RenderPattern(p, options.soundFont); };
    job.isMusic = true;
  }
  for (const SynthRecipe& r : effects) {
    const std::string key = fmt::format("effect v{}|{}|{}", kEffectRendererVersion, r.name, r.source.dump());
    Job& job = jobs.emplace_back();
    job.name = r.name;
    job.key = ClipCache::KeyOf(key);
    job.render = [&r] { return RenderEffect(r); };
  }
  if (!patterns.empty()) QuietFluidSynth();
  const ClipCache cache(options.cacheFolder ? *options.cacheFolder : ClipCache::DefaultFolder());
  RunAll(jobs, cache, options.threads);

  SoundBankReport report;
  std::string cacheProblem;
  // Runs in job order on one thread, so the order of additions does not depend on which render
  // finished first.
  for (Job& job : jobs) {
    if (job.failure) {
      // Only the music can fail (a sound font that will not load): the game goes on without it.
      try {
        std::rethrow_exception(job.failure);
      } catch (const std::exception& e) {
        log::Warn("audio: {} has no clip: {}", job.name, e.what());
      }
      continue;
    }
    // Only the first problem is kept, to give one warning instead of one per clip.
    if (cacheProblem.empty()) cacheProblem = job.cacheProblem;
    library.Add(job.clip);
    ++(job.isMusic ? report.music : report.effects);
    ++(job.cached ? report.fromCache : report.rendered);
  }
  if (!cacheProblem.empty()) log::Warn("audio: clips are not cached ({})", cacheProblem);
  report.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  return report;
}

}  // namespace engine
