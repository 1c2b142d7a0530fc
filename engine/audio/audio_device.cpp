/*
 * Keeps the record of a world's voices and passes their sound on to a Mixer. What plays, and
 * where, is worked out from the world's clock and each voice's start, without asking the mixer.
 * Start adds to voices_, the setters update the record and the mixer, and Reap, hooked into the
 * SceneLoad stage, clears out ended voices.
 */
#include "engine/audio/audio_device.h"

#include <cmath>
#include <string>

#include "engine/audio/sdl_mixer.h"
#include "engine/core/log.h"

namespace engine {

// Begins with a silent mixer; for Speakers, the first Start swaps in the real one. The other
// constructor sets Silent, so a caller's mixer is kept.
AudioDevice::AudioDevice(World& world, Output output) : AudioDevice(world, std::make_unique<SilentMixer>()) {
  output_ = output;
}

AudioDevice::AudioDevice(World& world, std::unique_ptr<Mixer> mixer)
    : world_(world), output_(Output::Silent), mixer_(std::move(mixer)) {
  hook_ = world_.AddHook(Stage::SceneLoad, [this] { Reap(); });
  // Services live as long as their world, so the listener never outlives this device in use.
  world_.AddPauseListener([this](bool paused) { mixer_->Pause(paused); });
}

AudioDevice::~AudioDevice() {
  // The hook captures `this`, so it must not outlive the device.
  world_.RemoveHook(hook_);
  for (const auto& [id, v] : voices_) mixer_->Stop(id);
}

AudioDevice& AudioDevice::Of(World& world) {
  if (auto* device = world.FindService<AudioDevice>()) return *device;
  return world.AddService<AudioDevice>(world);
}

// Half a second of real time is sample 22050.
std::int64_t AudioDevice::Now() const { return std::llround(world_.time().unscaledTime() * AudioClip::kSampleRate); }

const AudioDevice::Voice* AudioDevice::Live(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || Ended(it->second)) return nullptr;
  return &it->second;
}

void AudioDevice::OpenSpeakers() {
  // Set before the attempt, so a failure is not tried again at each sound.
  triedSpeakers_ = true;
  std::string whyNot;
  if (auto sdl = SdlMixer::Open(whyNot)) {
    mixer_ = std::move(sdl);
  } else {
    log::Warn("audio: no audio device ({}); the game plays silently", whyNot);
  }
}

VoiceId AudioDevice::Start(const ClipRef& clip, float gain, bool loop) {
  if (!clip || clip->frames() == 0) return 0;
  // Runs before the first voice is recorded, so no voice is left behind on the replaced mixer.
  if (output_ == Output::Speakers && !triedSpeakers_) OpenSpeakers();
  // Ids begin at 1, which leaves 0 free for "no voice".
  const VoiceId id = nextId_++;
  voices_[id] = Voice{clip, Now(), gain, loop, loop};
  mixer_->Start(id, clip, gain, loop);
  return id;
}

void AudioDevice::Stop(VoiceId id) {
  auto it = voices_.find(id);
  // Id 0 and voices already reaped end here, so callers need not check.
  if (it == voices_.end()) return;
  if (!Ended(it->second)) mixer_->Stop(id);
  voices_.erase(it);
}

void AudioDevice::SetGain(VoiceId id, float gain) {
  auto it = voices_.find(id);
  if (it == voices_.end() || Ended(it->second)) return;
  it->second.gain = gain;
  mixer_->SetGain(id, gain);
}

void AudioDevice::SetLoop(VoiceId id, bool loop) {
  auto it = voices_.find(id);
  if (it == voices_.end() || Ended(it->second) || it->second.loop == loop) return;
  Voice& v = it->second;
  const std::int64_t frames = v.clip->frames();
  if (!loop) {
    // Count the current pass as the whole play, so the voice ends where this pass does.
    const std::int64_t into = (Now() - v.start) % frames;
    // For a 44100-frame loop started at 0 and switched off at 100000, `into` is 11800 and start
    // becomes 88200, so the voice ends at 132300 and the mixer is given the remaining 32300
    // frames.
    v.start = Now() - into;
    v.loop = false;
    mixer_->EndLoop(id, static_cast<double>(frames - into) / AudioClip::kSampleRate);
  } else {
    // Only the record changes; a voice the mixer plays once is restarted by Reap after its pass.
    v.loop = true;
  }
}

bool AudioDevice::IsPlaying(VoiceId id) const { return Live(id) != nullptr; }

double AudioDevice::Position(VoiceId id) const {
  const Voice* v = Live(id);
  if (!v) return 0.0;
  // Start refuses empty clips, so this never divides by zero.
  const std::int64_t into = (Now() - v->start) % v->clip->frames();
  return static_cast<double>(into) / AudioClip::kSampleRate;
}

std::size_t AudioDevice::playingCount() const {
  std::size_t n = 0;
  for (const auto& [id, v] : voices_)
    if (!Ended(v)) ++n;
  return n;
}

void AudioDevice::Reap() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (Ended(v)) {
      mixer_->Finished(it->first);
      it = voices_.erase(it);
      continue;
    }
    // A voice told to loop while it played once: the mixer restarts it when its pass is over.
    if (v.loop && !v.mixerLoops && Now() - v.start >= v.clip->frames()) {
      // v.start stays as it was, so Position runs on by the clock.
      mixer_->Start(it->first, v.clip, v.gain, true);
      v.mixerLoops = true;
    }
    ++it;
  }
}

}  // namespace engine
