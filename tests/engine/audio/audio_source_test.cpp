/*
 * Checks how an audio source, the world's audio device and its mixer act together: when a clip
 * ends, loops or is cut, how one-shots mix with it, and what reaches the mixer and the trace. The
 * fixture puts a recording mixer behind the world's device and hangs one source on an object
 * called Speaker. Tests act on that source, advance the world with Frames or Run, then read the
 * result from the source, the device's count of playing sounds, the mixer's log or the trace. Time
 * advances in whole frames of 735 samples, so expected positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

using testing::ClipOfFrames;
using testing::ClipOfSeconds;
using testing::RecordingMixer;

class AudioSourceTest : public testing::WorldTest {
 protected:
  // The recording device goes in before anything plays, because a world without a device gets a
  // silent one and the log would then stay empty.
  AudioSourceTest() {
    world->AddService<AudioDevice>(*world, std::make_unique<RecordingMixer>(mixer));
    source = Make("Speaker")->AddComponent<AudioSource>();
  }
  // The world's device writes into `mixer` until it goes.
  ~AudioSourceTest() override { world.reset(); }
  AudioDevice& device() { return world->Service<AudioDevice>(); }

  // Members of this class are destroyed before the base class's `world`, which is why the
  // destructor has to reset the world explicitly.
  RecordingMixer::Log mixer;
  AudioSource* source = nullptr;
  ClipRef half = ClipOfSeconds("half", 0.5);
  ClipRef two = ClipOfSeconds("two", 2.0);
};

// At 60 fps a frame is exactly 735 samples: a clip plays while (frames run) * 735 < its length.
struct StopCase {
  const char* what;
  std::int64_t clipFrames;
  int lastPlayingFrame;  // frames stepped after Play while isPlaying is still true
};

TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsByItselfAtItsExactLength) {
  const StopCase cases[] = {
      {"half a second: 30 frames", 22050, 29},
      {"one sample more: one frame more", 22051, 30},
      {"one sample less", 22049, 29},
      {"shorter than a frame", 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    source->SetClip(ClipOfFrames("c", c.clipFrames));
    source->Play();
    // With 22050 frames, 29 steps reach sample 21315 and the clip still plays; the 30th reaches
    // 22050, which is no longer below the length. One sample more needs a 31st step. The 100-frame
    // clip steps zero frames here, so it must count as playing straight after Play.
    Frames(c.lastPlayingFrame);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    // A source that ended by itself reads position zero, not the clip's length.
    EXPECT_EQ(source->time(), 0.0);
  }
}

TEST_F(AudioSourceTest, PositionFollowsRealTimeInWholeSamples) {
  source->SetClip(two);
  source->Play();
  Run(0.25);
  EXPECT_DOUBLE_EQ(source->time(), 0.25);
  // The sound card runs in real time: a stopped game clock does not hold the music.
  world->time().SetTimeScale(0.0f);
  // This brings the total to 1.75 s although game time stands still; the next quarter second
  // reaches exactly 2.0 s, the clip's length, and ends it.
  Run(1.5);
  EXPECT_DOUBLE_EQ(source->time(), 1.75);
  Run(0.25);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheCurrentClipFromItsBeginning) {
  source->SetClip(half);
  source->Play();
  Run(0.4);
  source->Play();
  // The two runs add up to 0.8 s, longer than the 0.5 s clip, so it can still be playing only if
  // the second Play went back to the start.
  Run(0.4);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4, 1e-9);
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndWrapsAround) {
  source->SetClip(half);
  source->SetLoop(true);
  source->Play();
  // Twenty full passes of 0.5 s take 10 s, which leaves 0.25 s into the next one.
  Run(10.25);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-9);
}

TEST_F(AudioSourceTest, LoopSwitchedOffEndsAtTheEndOfTheCurrentPass) {
  source->SetClip(half);
  source->SetLoop(true);
  source->Play();
  Run(1.1);  // 0.1 s into the third pass
  source->SetLoop(false);
  // The third pass now stands at 0.45 s. The last 0.05 s completes it, and with the loop off no
  // fourth pass begins.
  Run(0.35);
  EXPECT_TRUE(source->isPlaying());
  Run(0.05);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopSwitchedOnWhilePlayingOnceKeepsItGoing) {
  source->SetClip(half);
  source->Play();
  Run(0.25);
  source->SetLoop(true);
  // The position is 1.25 s after Play, which is two whole passes and 0.25 s.
  Run(1.0);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-9);
  // The mixer was told once to play it once, then to loop it when the first pass ended.
  EXPECT_EQ(mixer.calls, (std::vector<std::string>{"start half", "start half loop"}));
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheCurrentClipWithoutReplacingIt) {
  source->SetClip(half);
  source->Play();
  source->PlayOneShot(two, 1.0f);
  EXPECT_EQ(source->clip(), half);
  // The device counts the current clip and the one-shot separately, while the source's own state
  // follows the current clip.
  EXPECT_EQ(device().playingCount(), 2u);
  Run(0.5);
  // The current clip ended by itself; the longer one-shot does not count as the source playing.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(device().playingCount(), 1u);
  EXPECT_EQ(source->clip(), half);
}

TEST_F(AudioSourceTest, AOneShotWithoutACurrentClipNeverMakesTheSourcePlaying) {
  source->PlayOneShot(half, 1.0f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clip(), nullptr);
  Run(0.5);
  EXPECT_EQ(device().playingCount(), 0u);
}

TEST_F(AudioSourceTest, StopCutsTheCurrentClipAndTheOneShotsButKeepsTheClip) {
  source->SetClip(two);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(two, 0.5f);
  // One Stop ends both the loop and the one-shot, and leaves the clip set so that a later Play can
  // use it.
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(device().playingCount(), 0u);
  EXPECT_EQ(source->clip(), two);
}

TEST_F(AudioSourceTest, VolumeAppliesAtOnceToEverythingPlaying) {
  source->SetClip(two);
  source->SetVolume(0.8f);
  source->Play();
  source->PlayOneShot(two, 0.5f);
  // Entry 1 belongs to the current clip and entry 2 to the one-shot, in the order they were
  // started. The one-shot's gain is the source volume times its own scale: 0.8 * 0.5 = 0.4, and
  // after the change 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(mixer.gains[1], 0.8f);
  EXPECT_FLOAT_EQ(mixer.gains[2], 0.4f);
  source->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(mixer.gains[1], 0.5f);
  EXPECT_FLOAT_EQ(mixer.gains[2], 0.25f);
  // Volumes outside 0 to 1 are clamped to the nearer end rather than rejected.
  source->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  source->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);
}

TEST_F(AudioSourceTest, ADifferentClipStopsTheCurrentOneAndTheSameClipChangesNothing) {
  source->SetClip(two);
  source->Play();
  Run(0.5);
  source->SetClip(two);
  EXPECT_TRUE(source->isPlaying());
  // Changing the clip stops playback and does not start the new one. With a null clip, Play is
  // accepted and leaves the source silent.
  source->SetClip(half);
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AnInactiveSourceDoesNotPlayAndDeactivationStopsIt) {
  source->SetClip(two);
  source->SetLoop(true);
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(device().playingCount(), 0u);
  // On an inactive object both Play and PlayOneShot are ignored, not queued for the next
  // activation.
  source->Play();
  source->PlayOneShot(half);
  EXPECT_EQ(device().playingCount(), 0u);
  source->gameObject().SetActive(true);
  source->playOnAwake = true;
  source->SetEnabled(false);
  // Enabling the component starts the clip when playOnAwake is set, even long after creation and
  // without a step of the world.
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, EachOperationIsATraceEventUnlessTracingIsOff) {
  source->SetClip(half);
  source->SetVolume(0.6f);
  source->Play();
  source->PlayOneShot(two, 0.5f);
  // Two sounds are cut here but one event is written, and it carries the current clip's name.
  source->Stop();
  source->Stop();  // nothing plays: nothing to report
  source->SetLoop(true);
  source->Play();
  source->SetTraced(false);
  source->Stop();
  source->Play();

  const auto events = world->trace().Of("source");
  ASSERT_EQ(events.size(), 4u);
  const std::pair<const char*, const char*> expected[] = {
      {"play", "half"}, {"oneshot", "two"}, {"stop", "half"}, {"loop", "half"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i]["op"], expected[i].first);
    EXPECT_EQ(events[i]["clip"], expected[i].second);
    EXPECT_EQ(events[i]["path"], "Speaker");
  }
  // 0.6f is not equal to the double 0.6, so this exact comparison relies on the trace writing a
  // rounded value. The next one is 0.6 * 0.5 = 0.3.
  EXPECT_EQ(events[0]["vol"], 0.6);
  EXPECT_EQ(events[1]["vol"], 0.3);  // the one-shot's own volume: the source's times its scale
}

TEST_F(AudioSourceTest, ClearingAPlayingClipReportsItsStop) {
  source->SetClip(half);
  source->Play();
  source->SetClip(nullptr);
  const auto events = world->trace().Of("source");
  ASSERT_EQ(events.size(), 2u);
  // The event names the old clip, so the stop has to be reported before the clip is replaced by
  // null.
  EXPECT_EQ(events[1]["op"], "stop");
  EXPECT_EQ(events[1]["clip"], "half");
}

TEST_F(AudioSourceTest, PauseAndResumeReachTheMixer) {
  // The world is not stepped here, so both calls must be passed on at once.
  world->Pause(true);
  world->Pause(false);
  EXPECT_EQ(mixer.calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST(AudioSourceWithoutDevice, AWorldWithoutADeviceGetsASilentOne) {
  World world;
  world.CreateScene("Test");
  auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
  source->SetClip(testing::ClipOfSeconds("c", 0.1));
  source->Play();
  ASSERT_NE(world.FindService<AudioDevice>(), nullptr);
  EXPECT_STREQ(world.Service<AudioDevice>().mixerName(), "silent");
  EXPECT_TRUE(source->isPlaying());
  // 0.1 s is 6 frames, or 4410 samples: the silent device still keeps time, so clips end without
  // any sound output.
  world.RunFor(0.1);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine
