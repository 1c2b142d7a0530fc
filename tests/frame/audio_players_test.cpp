/*
 * Drives the sound and music players over a silent mixer and checks them from two sides: the state
 * of the AudioSource beside each player, and the "sound" and "music" events in the world's trace.
 * The fixture builds both players, turns both preferences on and then empties the trace, so a test
 * can compare the whole event list with what it did itself. Clips a and b last one second, which
 * lets a test step past the end of a play.
 */
#include "frame/KeyController.h"
#include "frame/MusicController.h"
#include "frame/SoundController.h"
#include "frame/Stores.h"
#include "tests/frame/frame_fixture.h"

namespace game {
namespace {

class AudioPlayers : public testing::FrameTest {
 protected:
  AudioPlayers() {
    auto* s = Make("SoundController");
    s->AddComponent<engine::AudioSource>();
    sound = s->AddComponent<SoundController>();
    auto* m = Make("MusicController");
    m->AddComponent<engine::AudioSource>()->SetLoop(true);
    music = m->AddComponent<MusicController>();
    music->musicHome = Clip("musicHome", 2);
    music->musicGame = Clip("musicGame", 2);
    a = Clip("a", 1);
    b = Clip("b", 1);
    Prefs().SetInt(KeyController::SOUND, 1);
    Prefs().SetInt(KeyController::MUSIC, 1);
    world->trace().ClearRecorded();
  }
  engine::AudioSource& source() { return *sound->gameObject().GetComponent<engine::AudioSource>(); }
  // Flattens the events of one kind to "op:clip" in recorded order, so a single comparison covers
  // the operations, their clips, their order and the absence of extra events.
  std::vector<std::string> Ops(const char* kind) {
    std::vector<std::string> out;
    for (const auto& e : world->trace().Of(kind))
      out.push_back(e["op"].get<std::string>() + ":" + e["clip"].get<std::string>());
    return out;
  }

  SoundController* sound = nullptr;
  MusicController* music = nullptr;
  engine::ClipRef a, b;
};

TEST_F(AudioPlayers, SoundOffSilencesPlaysButStopStillStopsALoop) {
  sound->PlayLoop(a);
  Prefs().SetInt(KeyController::SOUND, 0);
  // With the preference at 0 the three plays of b leave no event and do not replace a. Stop
  // ignores the preference, so the trace ends as loop:a, stop:a.
  sound->PlayOneShot(b, 1);
  sound->Play(b, 1);
  sound->PlayLoop(b);
  EXPECT_EQ(source().clip(), a) << "turning sound off does not touch the loop";
  sound->Stop();
  EXPECT_FALSE(source().isPlaying());
  EXPECT_EQ(source().clip(), nullptr);
  EXPECT_EQ(Ops("sound"), (std::vector<std::string>{"loop:a", "stop:a"}));
}

TEST_F(AudioPlayers, OneShotVolumeStaysForTheNextLoop) {
  sound->PlayOneShot(a, 0.6f);
  sound->PlayLoop(b);
  // PlayLoop takes no volume, so the loop inherits the 0.6 that the one-shot left on the source.
  EXPECT_FLOAT_EQ(source().volume(), 0.6f);
  const auto events = world->trace().Of("sound");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["vol"], 0.6);
}

TEST_F(AudioPlayers, NullClipsAndStopsOfNothingAreIgnored) {
  sound->PlayOneShot(nullptr, 1);
  sound->Play(nullptr, 1);
  sound->PlayLoop(nullptr);
  sound->Stop();  // only one-shots so far: nothing to stop
  sound->PlayOneShot(a, 1);
  sound->Stop();
  EXPECT_EQ(Ops("sound"), (std::vector<std::string>{"oneshot:a"}));
}

TEST_F(AudioPlayers, PlayReplacesTheLoopAndEndsByItself) {
  sound->PlayLoop(a);
  sound->Play(b, 1);
  EXPECT_FALSE(source().loop());
  // Clip b lasts one second, so 1.1 s is past its end; with the loop flag still set from a it
  // would keep playing.
  Run(1.1);
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioPlayers, MusicNeverReplacesAnAssignedTrack) {
  music->Play(music->musicHome, 0.5f);
  // A clip is already assigned, so this call leaves no event. Stop clears the clip, and after that
  // the same call is accepted.
  music->Play(music->musicGame, 0.2f);
  auto* src = music->gameObject().GetComponent<engine::AudioSource>();
  EXPECT_EQ(src->clip(), music->musicHome);
  music->Stop();
  music->Play(music->musicGame, 0.2f);
  EXPECT_EQ(src->clip(), music->musicGame);
  EXPECT_EQ(Ops("music"), (std::vector<std::string>{"play:musicHome", "stop:musicHome", "play:musicGame"}));
  EXPECT_EQ(world->trace().Of("music").back()["vol"], 0.2);
}

TEST_F(AudioPlayers, MusicOffPlaysNothing) {
  Prefs().SetInt(KeyController::MUSIC, 0);
  music->Play(music->musicHome, 0.5f);
  EXPECT_TRUE(Ops("music").empty());
}

TEST_F(AudioPlayers, PlayersSurviveSceneLoads) {
  world->RegisterScene("Home", [](engine::World&, engine::Scene&) {});
  world->Step();  // the sound player keeps itself alive when it starts
  world->LoadSceneAsync("Home");
  world->Step();
  EXPECT_EQ(SoundController::Instance(), sound);
  EXPECT_EQ(MusicController::Instance(), music);
}

}  // namespace
}  // namespace game
