#pragma once
// The music player. A track never replaces another: Play does nothing while a clip is assigned,
// playing or not; callers Stop first. Each start and stop is a `music` trace event.
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "frame/Singleton.h"

namespace game {

class MusicController : public Singleton<MusicController> {
 public:
  static void Describe(engine::ComponentFields<MusicController>& f);
  std::string_view TypeName() const override { return "MusicController"; }

  void Play(const engine::ClipRef& clip, float volume);
  void Stop();

  engine::Handle<engine::AudioSource> audioSource;
  engine::ClipRef musicHome, musicGame, musicMiniGame;

 protected:
  void OnCreate() override;

 private:
  engine::AudioSource* Source() const;
};

}  // namespace game
