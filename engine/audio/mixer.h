#pragma once
// What turns voices into sound. The AudioDevice keeps every voice's position itself, so a mixer
// only hears of voices starting, changing and ending; the silent one ignores all of it.
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine {

// A voice: one clip playing once or in a loop. Ids are never reused within a device.
using VoiceId = std::uint64_t;

class Mixer {
 public:
  virtual ~Mixer() = default;
  virtual const char* name() const = 0;
  // Starts `clip` from its beginning at `gain` (0..1), once or looping forever.
  virtual void Start(VoiceId id, const ClipRef& clip, float gain, bool loop) = 0;
  virtual void SetGain(VoiceId id, float gain) = 0;
  // A looping voice plays out its current pass, `remaining` seconds long, and ends.
  virtual void EndLoop(VoiceId id, double remaining) = 0;
  // Cuts the voice off now.
  virtual void Stop(VoiceId id) = 0;
  // The voice reached its end by itself; the mixer may forget it.
  virtual void Finished(VoiceId id) = 0;
  // The app went to the background (true) or came back.
  virtual void Pause(bool paused) = 0;
};

// Headless runs and tests: no sound, no device; the AudioDevice's bookkeeping is the whole story.
class SilentMixer final : public Mixer {
 public:
  const char* name() const override { return "silent"; }
  void Start(VoiceId, const ClipRef&, float, bool) override {}
  void SetGain(VoiceId, float) override {}
  void EndLoop(VoiceId, double) override {}
  void Stop(VoiceId) override {}
  void Finished(VoiceId) override {}
  void Pause(bool) override {}
};

}  // namespace engine
