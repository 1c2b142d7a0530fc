/*
 * Plays a component's clip as one main voice, with any number of one-shots over it, all held as
 * voice ids of the world's AudioDevice. main_ is the main voice, or 0 for none, and oneShots_
 * pairs each id with its volume scale. An id may outlast its voice, so one-shots are pruned before
 * the list is used or extended. Play, Stop and clip changes also write trace events.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

void AudioSource::Describe(ComponentFields<AudioSource>& f) {
  f.AddSetter("clip", &AudioSource::SetClip)
      .AddSetter("volume", &AudioSource::SetVolume, 1.0f)
      .AddSetter("loop", &AudioSource::SetLoop, false)
      .Add("playOnAwake", &AudioSource::playOnAwake);
}

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Add<AudioSource>("AudioSource"); }

AudioDevice& AudioSource::device() const { return AudioDevice::Of(world()); }

void AudioSource::SetClip(ClipRef clip) {
  // Setting the same clip again leaves it playing.
  if (clip == clip_) return;
  if (isPlaying()) {
    Emit("stop", clip_, volume_);
    device().Stop(main_);
  }
  // Also drops the id of a voice that ended by itself. One-shots play on.
  main_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // With no voices held, the setter does not reach for the device or the world.
  if (main_ == 0 && oneShots_.empty()) return;
  AudioDevice& d = device();
  d.SetGain(main_, volume_);
  PruneOneShots();
  // Each one-shot keeps its own scale: volume 0.5 with scale 0.8 gives gain 0.4.
  for (const auto& [id, scale] : oneShots_) d.SetGain(id, volume_ * scale);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (main_ != 0) device().SetLoop(main_, loop);
}

void AudioSource::Play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  AudioDevice& d = device();
  // Play restarts the clip from its beginning; one-shots are left alone.
  d.Stop(main_);
  main_ = d.Start(clip_, volume_, loop_);
  Emit(loop_ ? "loop" : "play", clip_, volume_);
}

void AudioSource::PlayOneShot(const ClipRef& clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  PruneOneShots();
  // Only negative scales are clamped, so a scale above 1 can make a one-shot louder than volume_.
  volumeScale = std::max(volumeScale, 0.0f);
  oneShots_.emplace_back(device().Start(clip, volume_ * volumeScale, false), volumeScale);
  Emit("oneshot", clip, volume_ * volumeScale);
}

void AudioSource::Stop() {
  PruneOneShots();
  // Nothing is sounding any more, so the stale id is dropped and no stop event is written.
  if (!isPlaying() && oneShots_.empty()) {
    main_ = 0;
    return;
  }
  // One event covers the main voice and all one-shots, and names only the main clip.
  Emit("stop", clip_, volume_);
  StopVoices();
}

bool AudioSource::isPlaying() const { return main_ != 0 && device().IsPlaying(main_); }

double AudioSource::time() const { return main_ != 0 ? device().Position(main_) : 0.0; }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// Silences the source without a stop event, unlike Stop.
void AudioSource::OnDisable() { StopVoices(); }

void AudioSource::StopVoices() {
  if (main_ == 0 && oneShots_.empty()) return;
  AudioDevice& d = device();
  d.Stop(main_);
  for (const auto& [id, scale] : oneShots_) d.Stop(id);
  main_ = 0;
  oneShots_.clear();
}

void AudioSource::PruneOneShots() {
  if (oneShots_.empty()) return;
  const AudioDevice& d = device();
  std::erase_if(oneShots_, [&d](const auto& shot) { return !d.IsPlaying(shot.first); });
}

void AudioSource::Emit(std::string_view op, const ClipRef& clip, float vol) const {
  if (!traced_) return;
  // Volume is rounded to three decimals, so a float 0.7 is traced as 0.7 and not 0.699999988.
  world().trace().Emit("source", {{"path", gameObject().Path()},
                                  {"op", std::string(op)},
                                  {"clip", clip ? clip->name() : std::string()},
                                  {"vol", std::round(static_cast<double>(vol) * 1000.0) / 1000.0}});
}

}  // namespace engine
