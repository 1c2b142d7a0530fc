#pragma once
// The sound card, through SDL_mixer: one mixer channel per voice, 16-bit stereo at 44100 Hz so
// clips play from their own memory without conversion.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/mixer.h"

struct Mix_Chunk;

namespace engine {

class SdlMixer final : public Mixer {
 public:
  // Opens the audio device; null, with the reason in `whyNot`, when there is none.
  static std::unique_ptr<SdlMixer> Open(std::string& whyNot);
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  const char* name() const override { return "sdl"; }
  void Start(VoiceId id, const ClipRef& clip, float gain, bool loop) override;
  void SetGain(VoiceId id, float gain) override;
  void EndLoop(VoiceId id, double remaining) override;
  void Stop(VoiceId id) override;
  void Finished(VoiceId id) override;
  void Pause(bool paused) override;

 private:
  SdlMixer() = default;
  Mix_Chunk* ChunkOf(const ClipRef& clip);
  // The channel still playing this voice, or -1 (SDL may have handed it to a newer voice).
  int ChannelOf(VoiceId id) const;

  struct Chunk {
    ClipRef clip;  // keeps the samples alive: the chunk points into them
    Mix_Chunk* chunk = nullptr;
  };
  std::unordered_map<const AudioClip*, Chunk> chunks_;
  std::unordered_map<VoiceId, int> channels_;
  std::vector<VoiceId> owners_;  // per channel, the voice last started on it
};

}  // namespace engine
