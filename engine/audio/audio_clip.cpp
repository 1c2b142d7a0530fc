/*
 * Makes clips of whole stereo frames from 16-bit or float samples.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
  // Integer division rounds down, so 5 samples become 4 and the data ends on a whole frame.
  samples_.resize(samples_.size() / kChannels * kChannels);
  frames_ = static_cast<std::int64_t>(samples_.size() / kChannels);
}

ClipRef MakeClip(std::string name, const std::vector<float>& interleaved) {
  std::vector<std::int16_t> pcm(interleaved.size());
  for (std::size_t i = 0; i < interleaved.size(); ++i) {
    const float v = std::clamp(interleaved[i], -1.0f, 1.0f) * 32767.0f;
    // Scaling by 32767 keeps both ends in range: -1 gives -32767.
    pcm[i] = static_cast<std::int16_t>(std::lround(v));
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm));
}

}  // namespace engine
