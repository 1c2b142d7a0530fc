/*
 * Plays one music track at a time on a single audio source, on an object that survives scene
 * changes. The assigned clip serves as the busy mark: Play refuses while there is one, and Stop
 * clears it so that the next Play can start.
 */
#include "frame/MusicController.h"

#include "frame/KeyController.h"
#include "frame/PrefController.h"
#include "frame/TraceValues.h"

namespace game {

void MusicController::Describe(engine::ComponentFields<MusicController>& f) {
  f.Add("audioSource", &MusicController::audioSource)
      .Add("musicHome", &MusicController::musicHome)
      .Add("musicGame", &MusicController::musicGame)
      .Add("musicMiniGame", &MusicController::musicMiniGame);
}

void MusicController::OnCreate() {
  Singleton::OnCreate();
  // Play and Stop emit their own "music" events, so the source's own tracing is turned off.
  if (auto* s = Source()) s->SetTraced(false);
  world().DontDestroyOnLoad(&gameObject());
}

engine::AudioSource* MusicController::Source() const {
  if (audioSource) return audioSource.Get();
  return gameObject().GetComponent<engine::AudioSource>();
}

void MusicController::Play(const engine::ClipRef& clip, float volume) {
  auto* s = Source();
  if (!s || !clip || s->clip() || !PrefController::GetBool(KeyController::MUSIC)) return;
  s->SetClip(clip);
  s->SetVolume(volume);
  s->Play();
  world().trace().Emit("music", {{"op", "play"}, {"clip", clip->name()}, {"vol", Rounded(volume)}});
}

void MusicController::Stop() {
  auto* s = Source();
  if (!s || !s->clip() || !s->isPlaying()) return;
  // The name is copied first because the trace event is emitted after the clip has been cleared.
  const std::string name = s->clip()->name();
  s->Stop();
  s->SetClip(nullptr);
  world().trace().Emit("music", {{"op", "stop"}, {"clip", name}, {"vol", Rounded(s->volume())}});
}

}  // namespace game
