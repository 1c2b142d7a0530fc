#include "engine/audio/sdl_mixer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {
namespace {
// Enough for a full music-mix stage, the music, an effect loop and a burst of one-shots.
constexpr int kChannels = 48;

int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::Open(std::string& whyNot) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  // No format changes allowed: SDL converts for the card, and our clips stay as they are.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) < 0) {
    whyNot = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixer> mixer(new SdlMixer());
  mixer->owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
  return mixer;
}

SdlMixer::~SdlMixer() {
  Mix_HaltChannel(-1);
  for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::ChunkOf(const ClipRef& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second.chunk;
  const auto samples = clip->samples();
  // SDL only reads the samples; QuickLoad_RAW wants a mutable pointer all the same.
  auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data()));
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples.size_bytes()));
  if (chunk) chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

int SdlMixer::ChannelOf(VoiceId id) const {
  auto it = channels_.find(id);
  if (it == channels_.end()) return -1;
  const auto ch = static_cast<std::size_t>(it->second);
  return ch < owners_.size() && owners_[ch] == id ? it->second : -1;
}

void SdlMixer::Start(VoiceId id, const ClipRef& clip, float gain, bool loop) {
  Stop(id);
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  // Pick the channel ourselves so its volume is set before its first samples are mixed.
  int ch = -1;
  for (int i = 0; i < static_cast<int>(owners_.size()) && ch < 0; ++i)
    if (Mix_Playing(i) == 0) ch = i;
  if (ch < 0) return;  // every channel busy: this voice stays silent
  Mix_Volume(ch, MixVolume(gain));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return;
  owners_[static_cast<std::size_t>(ch)] = id;
  channels_[id] = ch;
}

void SdlMixer::SetGain(VoiceId id, float gain) {
  if (const int ch = ChannelOf(id); ch >= 0) Mix_Volume(ch, MixVolume(gain));
}

void SdlMixer::EndLoop(VoiceId id, double remaining) {
  if (const int ch = ChannelOf(id); ch >= 0) Mix_ExpireChannel(ch, std::max(1, static_cast<int>(remaining * 1000.0)));
}

void SdlMixer::Stop(VoiceId id) {
  if (const int ch = ChannelOf(id); ch >= 0) {
    Mix_HaltChannel(ch);
    owners_[static_cast<std::size_t>(ch)] = 0;
  }
  channels_.erase(id);
}

void SdlMixer::Finished(VoiceId id) {
  // The channel ends on its own; halting it here could clip the last buffered samples.
  if (const int ch = ChannelOf(id); ch >= 0) owners_[static_cast<std::size_t>(ch)] = 0;
  channels_.erase(id);
}

void SdlMixer::Pause(bool paused) {
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

}  // namespace engine
