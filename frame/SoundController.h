#pragma once
// The player of sound effects: one source for every effect, and the one replaceable effect loop.
// Every play obeys "sound" at the moment of playing; each audible operation is a `sound` trace
// event.
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "frame/Singleton.h"

namespace game {

class SoundController : public Singleton<SoundController> {
 public:
  static void Describe(engine::ComponentFields<SoundController>& f);
  std::string_view TypeName() const override { return "SoundController"; }

  // Plays `clip` once over whatever plays; the volume stays on the source.
  void PlayOneShot(const engine::ClipRef& clip, float volume);
  // Makes `clip` the current clip and plays it once, cutting a loop.
  void Play(const engine::ClipRef& clip, float volume);
  // Makes `clip` the current clip and loops it at the source's volume.
  void PlayLoop(const engine::ClipRef& clip);
  // Stops and clears the current clip when one plays.
  void Stop();
  void TapButtonNormal() { PlayOneShot(btnNormal, 1.0f); }

  engine::Handle<engine::AudioSource> _audioSource;
  engine::ClipRef btnNormal, btnConfirm, btnClose, btnStep, winPopup, losePopup, normalPopup, stepComplete, claw,
      eatFruit, swallow, changeColor, walk, die, hat, arrow;

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  engine::AudioSource* Source() const;
  void Emit(const char* op, const engine::ClipRef& clip, float vol) const;
};

}  // namespace game
