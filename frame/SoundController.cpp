/*
 * Plays sound effects through one audio source and records each operation as a "sound" event.
 * One-shots leave the source's current clip alone, while Play and PlayLoop replace it and Stop
 * clears it. Volume and the loop flag live on the source and carry over from one call to the next,
 * so the order of calls matters.
 */
#include "frame/SoundController.h"

#include "frame/KeyController.h"
#include "frame/PrefController.h"
#include "frame/TraceValues.h"

namespace game {

void SoundController::Describe(engine::ComponentFields<SoundController>& f) {
  f.Add("_audioSource", &SoundController::_audioSource)
      .Add("btnNormal", &SoundController::btnNormal)
      .Add("btnConfirm", &SoundController::btnConfirm)
      .Add("btnClose", &SoundController::btnClose)
      .Add("btnStep", &SoundController::btnStep)
      .Add("winPopup", &SoundController::winPopup)
      .Add("losePopup", &SoundController::losePopup)
      .Add("normalPopup", &SoundController::normalPopup)
      .Add("stepComplete", &SoundController::stepComplete)
      .Add("claw", &SoundController::claw)
      .Add("eatFruit", &SoundController::eatFruit)
      .Add("swallow", &SoundController::swallow)
      .Add("changeColor", &SoundController::changeColor)
      .Add("walk", &SoundController::walk)
      .Add("die", &SoundController::die)
      .Add("hat", &SoundController::hat)
      .Add("arrow", &SoundController::arrow);
}

void SoundController::OnCreate() {
  Singleton::OnCreate();
  // Emit writes the events for this class, so the source's own tracing is turned off.
  if (auto* s = Source()) s->SetTraced(false);
}

void SoundController::Start() { world().DontDestroyOnLoad(&gameObject()); }

engine::AudioSource* SoundController::Source() const {
  if (_audioSource) return _audioSource.Get();
  return gameObject().GetComponent<engine::AudioSource>();
}

void SoundController::Emit(const char* op, const engine::ClipRef& clip, float vol) const {
  world().trace().Emit("sound", {{"op", op}, {"clip", clip ? clip->name() : ""}, {"vol", Rounded(vol)}});
}

void SoundController::PlayOneShot(const engine::ClipRef& clip, float volume) {
  auto* s = Source();
  // Returns before touching the source, so a muted or unset effect leaves the volume and the
  // current clip as they were.
  if (!s || !clip || !PrefController::GetBool(KeyController::SOUND)) return;
  // The level goes on the source and the one-shot scale stays 1. After a one-shot at 0.4, a
  // PlayLoop therefore runs at 0.4 and is traced with it.
  s->SetVolume(volume);
  s->PlayOneShot(clip, 1.0f);
  Emit("oneshot", clip, volume);
}

void SoundController::Play(const engine::ClipRef& clip, float volume) {
  auto* s = Source();
  if (!s || !clip || !PrefController::GetBool(KeyController::SOUND)) return;
  s->SetVolume(volume);
  s->SetClip(clip);
  // PlayLoop leaves the flag set on the source; without this reset the effect would repeat.
  s->SetLoop(false);
  s->Play();
  Emit("play", clip, volume);
}

void SoundController::PlayLoop(const engine::ClipRef& clip) {
  auto* s = Source();
  if (!s || !clip || !PrefController::GetBool(KeyController::SOUND)) return;
  s->SetClip(clip);
  s->SetLoop(true);
  s->Play();
  Emit("loop", clip, s->volume());
}

void SoundController::Stop() {
  auto* s = Source();
  // With no current clip this does nothing, so it does not cut off one-shots played on their own.
  if (!s || !s->clip() || !s->isPlaying()) return;
  // Holds its own reference, since Emit needs the clip's name after the source has let go of it.
  const engine::ClipRef clip = s->clip();
  s->Stop();
  s->SetLoop(false);
  s->SetClip(nullptr);
  Emit("stop", clip, s->volume());
}

}  // namespace game
