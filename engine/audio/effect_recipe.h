#pragma once
// A sound effect as a short synthesis recipe (one entry of the sound bank's "effects"):
//
//   "btnNormal": {"length": 0.09, "volume": 0.7, "layers": [
//     {"wave": "sine", "freq": 1400, "to": 700, "decay": 0.06, "sustain": 0}]}
//
// Each layer is an oscillator (sine, square, triangle, saw) or noise with a pitch glide, an ADSR
// envelope, optional filters and vibrato, placed at `start` and repeated if asked. The layers are
// summed, an optional echo added, and the result scaled so its peak is the clip's `volume`.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/registry.h"

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct SynthLayer {
  Wave wave = Wave::Sine;
  double freq = 440.0;    // Hz; for noise, a sample-and-hold rate (0: white noise)
  double freqTo = 440.0;  // the pitch at the layer's end
  bool linearGlide = false;
  double start = 0.0;    // seconds into the clip
  double length = -1.0;  // seconds; negative: to the clip's end (or the repeat interval)
  double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.02;
  double gain = 1.0;
  double pan = 0.0;                       // -1 left .. 1 right
  double duty = 0.5;                      // square waves
  double lowpass = 0.0, lowpassTo = 0.0;  // Hz, 0: off; glides over the layer
  double highpass = 0.0;
  double vibratoRate = 0.0, vibratoDepth = 0.0;  // Hz, semitones
  int repeatTimes = 1;
  double repeatEvery = 0.0;  // seconds between repeats
  double repeatPitch = 0.0;  // semitones added at each repeat
  double repeatGain = 1.0;   // gain factor at each repeat
};

struct SynthRecipe {
  std::string name;
  double length = 0.2;  // seconds
  double volume = 0.8;  // peak of the rendered clip
  double echoDelay = 0.0, echoFeedback = 0.0;
  std::vector<SynthLayer> layers;
  Json source;  // the entry as written, for the cache key
};

// Reads the "effects" object of a sound bank; `at` is its JSON path. Throws DataError.
std::vector<SynthRecipe> ParseEffects(const Json& effects, const std::string& file, const std::string& at);

// Renders a recipe; the same recipe always gives the same samples.
ClipRef RenderEffect(const SynthRecipe& recipe);

}  // namespace engine
