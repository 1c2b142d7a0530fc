/*
 * Checks the audio device with a driver that cannot open and with SDL's dummy driver, both chosen
 * through an environment variable. The driver is opened at the first sound, so the variable has to
 * be set before Play. Whether a source is playing must follow the clip's length in both cases.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

// Sets an environment variable for the life of the guard.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may no longer be good once setenv has
    // changed the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~EnvGuard() {
    // A variable that was not set before is removed again, which is not the same as leaving it
    // empty.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would put the old value back a second time, at the wrong moment.
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the guard; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

using AudioDeviceTest = testing::WorldTest;

TEST_F(AudioDeviceTest, WithoutASoundCardTheSpeakersFallBackToSilenceWithAWarning) {
  EnvGuard driver("SDL_AUDIODRIVER", "no-such-driver");
  auto& device = world->AddService<AudioDevice>(*world, AudioDevice::Output::Speakers);
  auto* source = Make("Music")->AddComponent<AudioSource>();
  source->SetClip(testing::ClipOfSeconds("track", 0.5));
  EXPECT_STREQ(device.mixerName(), "silent");  // nothing is opened before the first sound
  log::Capture log;
  source->Play();
  EXPECT_STREQ(device.mixerName(), "silent");
  EXPECT_TRUE(log.Contains("no audio device"));
  // The bookkeeping is the same as with sound.
  EXPECT_TRUE(source->isPlaying());
  Run(0.5);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioDeviceTest, TheSdlMixerPlaysLoopsAndStopsVoices) {
  // SDL's dummy driver consumes samples in real time without a sound card.
  EnvGuard driver("SDL_AUDIODRIVER", "dummy");
  auto& device = world->AddService<AudioDevice>(*world, AudioDevice::Output::Speakers);
  auto* a = Make("A")->AddComponent<AudioSource>();
  auto* b = Make("B")->AddComponent<AudioSource>();
  a->SetClip(testing::ClipOfSeconds("part", 0.2));
  a->SetLoop(true);
  a->Play();
  ASSERT_STREQ(device.mixerName(), "sdl");
  b->PlayOneShot(testing::ClipOfSeconds("pop", 0.05), 0.5f);
  a->SetVolume(0.3f);
  // The clip lasts 0.2 seconds, so after 0.5 only the loop can keep it playing.
  Run(0.5);
  EXPECT_TRUE(a->isPlaying());
  a->SetLoop(false);
  b->SetClip(testing::ClipOfSeconds("once", 0.1));
  b->Play();
  // Longer than one pass of the looped clip (0.2) and than the new clip (0.1), so both must have
  // ended.
  Run(0.3);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  world->Pause(true);
  world->Pause(false);
}

}  // namespace
}  // namespace engine
