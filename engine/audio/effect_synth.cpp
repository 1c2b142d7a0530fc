// The synthesiser behind RenderEffect: plain oscillators, one-pole filters and an ADSR, rendered
// at 44100 Hz in double precision. Deterministic: noise comes from a generator seeded by the
// clip's name and the layer, never from the world's random source.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/effect_recipe.h"

namespace engine {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::uint64_t Fnv1a(std::string_view text, std::uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// xorshift64*: small, fast and the same on every machine.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : s_(seed | 1) {}
  double Next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    const std::uint64_t v = s_ * 2685821657736338717ull;
    return static_cast<double>(v >> 11) / static_cast<double>(1ull << 52) - 1.0;  // -1..1
  }

 private:
  std::uint64_t s_;
};

// Band-limited step correction, so square and saw waves do not alias into harsh buzz.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Attack, decay to sustain, hold, release: the release ends exactly at the layer's end. Decay
// and release are curved (quadratic) because straight lines sound mechanical on short sounds.
double Envelope(const SynthLayer& l, double t, double length) {
  auto held = [&l](double x) {
    if (x < l.attack) return x / l.attack;
    x -= l.attack;
    if (x < l.decay) {
      const double u = 1.0 - x / l.decay;
      return l.sustain + (1.0 - l.sustain) * u * u;
    }
    return l.sustain;
  };
  const double releaseAt = std::max(0.0, length - l.release);
  if (t < releaseAt) return held(t);
  if (l.release <= 0.0) return 0.0;
  const double u = std::clamp((length - t) / l.release, 0.0, 1.0);
  return held(releaseAt) * u * u;
}

double Glide(double from, double to, double p, bool linear) {
  if (from == to) return from;
  if (linear || from <= 0.0 || to <= 0.0) return from + (to - from) * p;
  return from * std::pow(to / from, p);
}

double OnePole(double cutoff) { return 1.0 - std::exp(-kTwoPi * cutoff / kRate); }

// Adds one pass of a layer (one repeat) into the stereo buffer.
void RenderPass(const SynthLayer& l, double start, double length, double pitch, double gain, std::uint64_t seed,
                std::vector<double>& out, std::int64_t totalFrames) {
  const auto first = static_cast<std::int64_t>(std::llround(start * kRate));
  const auto count = static_cast<std::int64_t>(std::llround(length * kRate));
  const double panAngle = (l.pan + 1.0) * std::numbers::pi / 4.0;
  const double left = std::cos(panAngle) * std::numbers::sqrt2;
  const double right = std::sin(panAngle) * std::numbers::sqrt2;
  Noise noise(seed);
  double phase = 0.0, held = 0.0, holdPhase = 1.0;
  double lp1 = 0.0, lp2 = 0.0, hpState = 0.0;
  for (std::int64_t i = 0; i < count && first + i < totalFrames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double p = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
    double f = Glide(l.freq, l.freqTo, p, l.linearGlide) * pitch;
    if (l.vibratoDepth > 0.0) f *= std::pow(2.0, l.vibratoDepth / 12.0 * std::sin(kTwoPi * l.vibratoRate * t));
    const double dt = std::min(f / kRate, 0.5);
    double v = 0.0;
    switch (l.wave) {
      case Wave::Sine: v = std::sin(kTwoPi * phase); break;
      case Wave::Triangle: v = 4.0 * std::abs(phase - 0.5) - 1.0; break;
      case Wave::Saw: v = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
      case Wave::Square: {
        v = phase < l.duty ? 1.0 : -1.0;
        v += PolyBlep(phase, dt);
        v -= PolyBlep(std::fmod(phase + 1.0 - l.duty, 1.0), dt);
        break;
      }
      case Wave::Noise: {
        // With a rate, hold each random value for a while: lower rates sound grittier.
        if (f <= 0.0) {
          held = noise.Next();
        } else {
          holdPhase += f / kRate;
          if (holdPhase >= 1.0) {
            holdPhase -= std::floor(holdPhase);
            held = noise.Next();
          }
        }
        v = held;
        break;
      }
    }
    if (l.wave != Wave::Noise) phase = std::fmod(phase + dt, 1.0);
    if (l.lowpass > 0.0) {
      const double a = OnePole(Glide(l.lowpass, l.lowpassTo, p, l.linearGlide));
      lp1 += a * (v - lp1);
      lp2 += a * (lp1 - lp2);
      v = lp2;
    }
    if (l.highpass > 0.0) {
      hpState += OnePole(l.highpass) * (v - hpState);
      v -= hpState;
    }
    v *= Envelope(l, t, length) * gain;
    const auto at = static_cast<std::size_t>(first + i) * 2;
    out[at] += v * left;
    out[at + 1] += v * right;
  }
}

}  // namespace

ClipRef RenderEffect(const SynthRecipe& recipe) {
  const auto frames = static_cast<std::int64_t>(std::llround(recipe.length * kRate));
  std::vector<double> mix(static_cast<std::size_t>(frames) * 2, 0.0);
  for (std::size_t li = 0; li < recipe.layers.size(); ++li) {
    const SynthLayer& l = recipe.layers[li];
    const bool repeats = l.repeatTimes > 1;
    const double length = l.length > 0.0 ? l.length : repeats ? l.repeatEvery : recipe.length - l.start;
    double gain = l.gain;
    for (int r = 0; r < l.repeatTimes; ++r) {
      const double start = l.start + r * l.repeatEvery;
      if (start >= recipe.length) break;
      const double pitch = std::pow(2.0, r * l.repeatPitch / 12.0);
      const std::uint64_t seed =
          Fnv1a(recipe.name) ^ (li * 0x9E3779B97F4A7C15ull) ^ (static_cast<std::uint64_t>(r) << 32);
      RenderPass(l, start, length, pitch, gain, seed, mix, frames);
      gain *= l.repeatGain;
    }
  }
  if (recipe.echoDelay > 0.0 && recipe.echoFeedback > 0.0) {
    // Crossed channels: each echo comes back from the other side, which widens small sounds.
    const auto d = static_cast<std::size_t>(std::llround(recipe.echoDelay * kRate)) * 2;
    for (std::size_t i = d; i < mix.size(); i += 2) {
      mix[i] += recipe.echoFeedback * mix[i - d + 1];
      mix[i + 1] += recipe.echoFeedback * mix[i - d];
    }
  }
  // A few milliseconds of fade at both ends, so a layer cut by the clip's length never clicks.
  const auto fade = std::min<std::int64_t>(frames / 2, static_cast<std::int64_t>(0.003 * kRate));
  for (std::int64_t i = 0; i < fade; ++i) {
    const double g = static_cast<double>(i) / static_cast<double>(fade);
    for (int c = 0; c < 2; ++c) {
      mix[static_cast<std::size_t>(i * 2 + c)] *= g;
      mix[static_cast<std::size_t>((frames - 1 - i) * 2 + c)] *= g;
    }
  }
  double peak = 0.0;
  for (double v : mix) peak = std::max(peak, std::abs(v));
  const double scale = peak > 0.0 ? recipe.volume / peak : 0.0;
  std::vector<float> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(mix[i] * scale);
  return MakeClip(recipe.name, out);
}

}  // namespace engine
