#pragma once
// A sound emitter on an object: one current clip (played once or looping) and any number of
// one-shots over it. Each operation the source carries out is a trace event
//   source {path, op: "play" | "loop" | "oneshot" | "stop", clip, vol}
// unless SetTraced(false): the game's sound and music players report their own events.
// A source plays only while its object is active and it is enabled; disabling it stops it.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class AudioDevice;

class AudioSource : public Component {
 public:
  // Data-file fields: clip (a clip name), volume, loop, playOnAwake.
  static void Describe(ComponentFields<AudioSource>& f);
  std::string_view TypeName() const override { return "AudioSource"; }

  // The current clip, possibly empty. Setting a different clip stops the current one.
  const ClipRef& clip() const { return clip_; }
  void SetClip(ClipRef clip);
  // 0..1 (clamped); applies at once to the current clip and to the one-shots still playing.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Whether Play loops the current clip; changing it applies to the clip already playing.
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  // Starts the current clip from its beginning (restarting it if it plays). Nothing without a
  // clip or while inactive.
  void Play();
  // Plays `clip` once over whatever plays, at volume * volumeScale; it never becomes the
  // current clip.
  void PlayOneShot(const ClipRef& clip, float volumeScale = 1.0f);
  // Stops the current clip and the one-shots; the current clip stays assigned.
  void Stop();

  // True while the current clip plays; a clip that does not loop stops by itself at its end.
  bool isPlaying() const;
  // Seconds into the current clip (within the current pass of a loop); 0 when it is not playing.
  double time() const;

  bool traced() const { return traced_; }
  void SetTraced(bool traced) { traced_ = traced; }

  // Plays the current clip each time the source becomes active.
  bool playOnAwake = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioDevice& device() const;
  void StopVoices();
  void PruneOneShots();
  void Emit(std::string_view op, const ClipRef& clip, float vol) const;

  ClipRef clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool traced_ = true;
  VoiceId main_ = 0;
  std::vector<std::pair<VoiceId, float>> oneShots_;  // voice and its volume scale
};

// Adds AudioSource to a registry, for scene and prefab files.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
