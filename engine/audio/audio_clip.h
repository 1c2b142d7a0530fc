#pragma once
// A sound clip: a name and its samples, 16-bit stereo at 44100 Hz, immutable once made.
// Clips are shared (sources, the mixer and the library hold the same one); compare them by
// pointer: the library keeps one clip per name.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  // `samples` are interleaved left/right; an odd count loses its last sample.
  AudioClip(std::string name, std::vector<std::int16_t> samples);

  const std::string& name() const { return name_; }
  std::int64_t frames() const { return frames_; }
  int rate() const { return kSampleRate; }
  // Exactly frames / rate seconds.
  double length() const { return static_cast<double>(frames_) / kSampleRate; }
  // Interleaved left/right samples, 2 * frames() of them.
  std::span<const std::int16_t> samples() const { return samples_; }
  // One sample as -1..1; channel 0 is left.
  float Sample(std::int64_t frame, int channel) const {
    return static_cast<float>(samples_[static_cast<std::size_t>(frame * kChannels + channel)]) / 32768.0f;
  }

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  std::int64_t frames_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Float samples (interleaved stereo, any range) to a clip: clamped to -1..1 and rounded.
ClipRef MakeClip(std::string name, const std::vector<float>& interleaved);

}  // namespace engine
