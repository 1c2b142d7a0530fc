#include "engine/audio/pattern_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fluidsynth.h>

namespace engine {
namespace {

constexpr int kDrumChannel = 9;

struct SettingsDeleter {
  void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
  void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

struct NoteEvent {
  std::int64_t at;  // sample
  bool on;
  int channel;
  int key;
  int velocity;
  std::int64_t instance;  // which played note this is, so a retriggered key is not cut short
};

}  // namespace

void QuietFluidSynth() {
  fluid_set_log_function(FLUID_PANIC, nullptr, nullptr);
  fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
}

ClipRef RenderPattern(const NotePattern& pattern, const std::string& soundFont) {
  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
  fluid_settings_setnum(settings.get(), "synth.sample-rate", AudioClip::kSampleRate);
  fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
  fluid_settings_setint(settings.get(), "synth.polyphony", 256);
  fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
  if (!synth || fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED)
    throw std::runtime_error("cannot load the sound font " + soundFont);
  fluid_synth_t* s = synth.get();

  // One channel per layer; the drum layer takes the General MIDI drum channel.
  const std::int64_t loop = pattern.frames();
  const double samplesPerBeat = 60.0 / pattern.tempo * AudioClip::kSampleRate;
  std::vector<NoteEvent> events;
  std::int64_t instance = 0;
  int nextChannel = 0;
  for (const PatternLayer& layer : pattern.layers) {
    if (nextChannel == kDrumChannel && !layer.drums) ++nextChannel;
    const int ch = layer.drums ? kDrumChannel : nextChannel++;
    fluid_synth_program_change(s, ch, layer.program);  // on the drum channel: the kit
    fluid_synth_cc(s, ch, 7, layer.volume);
    fluid_synth_cc(s, ch, 10, std::clamp(static_cast<int>(std::lround(64.0 + layer.pan * 63.0)), 0, 127));
    fluid_synth_cc(s, ch, 91, layer.reverb);
    for (const PatternNote& n : layer.notes) {
      ++instance;
      events.push_back({std::llround(n.start * samplesPerBeat), true, ch, n.key, n.velocity, instance});
      events.push_back({std::llround((n.start + n.length) * samplesPerBeat), false, ch, n.key, 0, instance});
    }
  }
  // In time order; at one instant note-offs come first so a repeated key sounds again.
  std::stable_sort(events.begin(), events.end(),
                   [](const NoteEvent& a, const NoteEvent& b) { return a.at != b.at ? a.at < b.at : (!a.on && b.on); });

  // One pass and what rings after it, up to a second loop's length. FluidSynth starts notes on
  // 64-sample blocks, so a second pass would start them a little elsewhere than the first (the
  // loop is rarely a multiple of 64) and the seam would click; one pass folded onto itself below
  // is exactly periodic.
  const std::int64_t total = 2 * loop;
  std::vector<float> out(static_cast<std::size_t>(total) * 2, 0.0f);
  std::map<std::pair<int, int>, std::int64_t> sounding;  // (channel, key) -> newest note on it
  std::int64_t pos = 0;
  auto renderTo = [&](std::int64_t until) {
    until = std::min(until, total);
    while (pos < until) {
      const int n = static_cast<int>(std::min<std::int64_t>(until - pos, 4096));
      float* at = out.data() + pos * 2;
      fluid_synth_write_float(s, n, at, 0, 2, at, 1, 2);
      pos += n;
    }
  };
  for (const NoteEvent& e : events) {
    renderTo(e.at);
    if (e.on) {
      fluid_synth_noteon(s, e.channel, e.key, e.velocity);
      sounding[{e.channel, e.key}] = e.instance;
    } else if (sounding[{e.channel, e.key}] == e.instance) {
      fluid_synth_noteoff(s, e.channel, e.key);
    }
  }
  renderTo(loop);
  // Once every voice has died, only the reverb rings on: give it half a second, then stop.
  std::int64_t quietUntil = total;
  while (pos < quietUntil) {
    renderTo(std::min(quietUntil, pos + 4096));
    if (quietUntil == total && fluid_synth_get_active_voice_count(s) == 0)
      quietUntil = std::min(total, pos + AudioClip::kSampleRate / 2);
  }

  // What rings past the end is heard at the beginning the next time round.
  std::vector<float> clip(out.begin(), out.begin() + loop * 2);
  for (std::int64_t i = loop * 2; i < pos * 2; ++i)
    clip[static_cast<std::size_t>(i - loop * 2)] += out[static_cast<std::size_t>(i)];
  float peak = 0.0f;
  for (float v : clip) peak = std::max(peak, std::abs(v));
  const float scale = peak > 0.0f ? static_cast<float>(pattern.volume) / peak : 0.0f;
  for (float& v : clip) v *= scale;
  return MakeClip(pattern.name, clip);
}

}  // namespace engine
