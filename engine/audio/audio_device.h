#pragma once
// The mixer of a world: every voice that plays, its exact position and its end. Positions follow
// the world's real time (the sound card runs in real time too, whatever the time scale), counted
// in whole samples, so a clip of L seconds started at real time t plays while now - t < L in the
// window and headless alike. The sound itself goes to a Mixer: SDL_mixer when the world has
// speakers and the machine an audio device, the silent one otherwise.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/world.h"

namespace engine {

class AudioDevice : public WorldService {
 public:
  enum class Output {
    Silent,    // headless runs and tests
    Speakers,  // the window: SDL_mixer, opened at the first sound; silent (with a warning) if it cannot be
  };

  explicit AudioDevice(World& world, Output output = Output::Silent);
  // With a mixer of the caller's (tests watch what reaches the sound card through one).
  AudioDevice(World& world, std::unique_ptr<Mixer> mixer);
  ~AudioDevice() override;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The world's device; a silent one is added when the app installed none.
  static AudioDevice& Of(World& world);

  // Starts a voice now; 0 (no voice) for an empty clip.
  VoiceId Start(const ClipRef& clip, float gain, bool loop);
  // Does nothing for a voice that already ended.
  void Stop(VoiceId id);
  void SetGain(VoiceId id, float gain);
  // Off: a looping voice ends at the end of its current pass. On: a voice still playing loops.
  void SetLoop(VoiceId id, bool loop);

  // True from Start until Stop, or until a voice that does not loop reached its clip's end.
  bool IsPlaying(VoiceId id) const;
  // Seconds into the clip (within the current pass for a loop); 0 once the voice ended.
  double Position(VoiceId id) const;
  std::size_t playingCount() const;
  // "silent", or "sdl" once the sound card is open.
  const char* mixerName() const { return mixer_->name(); }

 private:
  struct Voice {
    ClipRef clip;
    std::int64_t start = 0;  // the sample clock when it began (moved on when its loop is switched off)
    float gain = 1.0f;
    bool loop = false;
    bool mixerLoops = false;  // what the mixer was told; differs after SetLoop(true)
  };

  // The sample clock: whole samples of real time since the world began.
  std::int64_t Now() const;
  const Voice* Live(VoiceId id) const;
  bool Ended(const Voice& v) const { return !v.loop && Now() - v.start >= v.clip->frames(); }
  // Frame start: forgets ended voices and restarts, in the mixer, voices that began to loop.
  void Reap();
  void OpenSpeakers();

  World& world_;
  Output output_;
  bool triedSpeakers_ = false;
  std::unique_ptr<Mixer> mixer_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
  int hook_ = 0;
};

}  // namespace engine
