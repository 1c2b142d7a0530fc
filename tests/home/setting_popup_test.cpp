// The setting popup: what it shows by scene, its toggles and their preferences, the pause of the
// level scene and its resume, the background, close and quit; and the music mix's tutorial popup.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "frame/ActionController.h"
#include "frame/MusicController.h"
#include "frame/ShareUIController.h"
#include "frame/TransitionScene.h"
#include "frame/UtilsMain.h"
#include "level/LosePopup.h"
#include "level/PopupsGameController.h"
#include "level/SettingPopup.h"
#include "level/TutPopup.h"
#include "level/WinPopup.h"
#include "tests/home/home_fixture.h"

namespace game::testing {
namespace {

using engine::Json;

// Counts the show and hide events of the popup for the tests below. Both subscriptions are
// registered under the fixture's own address, which is also the key that removes them.
class Settings : public HomeTest {
 protected:
  Settings() {
    ActionController::SettingShow.Add(this, [this] { ++shown; });
    ActionController::SettingHide.Add(this, [this] { ++hidden; });
  }
  // The events are static and outlive the fixture, so a subscription left behind would later call
  // a lambda whose captured object is gone.
  ~Settings() override {
    ActionController::SettingShow.Remove(this);
    ActionController::SettingHide.Remove(this);
  }
  // Opens the popup as the scene's settings buttons do and lets the show animation finish.
  void Open() {
    setting().Show(true);
    Run(0.4);
  }
  // Child 0 is the picture for on and child 1 the one for off. Exactly one of them must be active,
  // which is checked on each call before the state is returned.
  bool OnPicture(const engine::Button* toggle) const {
    const auto& o = toggle->gameObject();
    EXPECT_NE(o.child(0)->activeSelf(), o.child(1)->activeSelf());
    return o.child(0)->activeSelf();
  }
  int shown = 0;
  int hidden = 0;
};

TEST_F(Settings, WhatTheActivationDoesDependsOnTheScene) {
  struct Case {
    const char* scene;
    bool inHome;
    bool quitAndResume;
    std::optional<double> timeScale;  // the change made, if any
  };
  // Only the level scene gives the popup its quit and resume buttons and the full card height, and
  // only there does opening it stop time.
  const Case cases[] = {
      {"Home", true, false, std::nullopt}, {"MusicMix", false, false, std::nullopt}, {"Game", false, true, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    LoadScene(c.scene);
    // Loading a scene can record events of its own, so both the trace and the counter are reset
    // between the load and the show.
    world->trace().ClearRecorded();
    shown = 0;
    setting().Show(true);
    auto& s = setting();
    EXPECT_EQ(s._isInHome, c.inHome);
    EXPECT_EQ(s.btnQuit->gameObject().activeSelf(), c.quitAndResume);
    EXPECT_EQ(s.btnResume->gameObject().activeSelf(), c.quitAndResume);
    EXPECT_FLOAT_EQ(s.card->sizeDelta().y, c.quitAndResume ? s.cardHeight : s.cardHeightCompact);
    auto scales = Events("timescale");
    // An empty timeScale means that no change may be recorded at all, not that the scale is 1.
    ASSERT_EQ(scales.size(), c.timeScale ? 1u : 0u);
    if (c.timeScale) {
      EXPECT_EQ(scales[0]["value"], *c.timeScale);
    }
    // Already counted when Show returns. The ad is split instead: the collapsible one is hidden at
    // once, the new one appears when the animation has finished.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Events("sound", {{"op", "oneshot"}, {"clip", "normalPopup"}, {"vol", 1.0}}).size(), 1u);
    EXPECT_EQ(Events("ad", {{"op", "HideMrecCollap"}}).size(), 1u);
    EXPECT_TRUE(Events("ad", {{"op", "ShowMrec"}}).empty());
    // The show animation runs in real time even where the level is paused.
    Run(0.4);
    EXPECT_EQ(s.CurrentShowState(), ShowState::Show);
    EXPECT_EQ(Events("ad", {{"op", "ShowMrec"}}).size(), 1u);
    // The popup outlives the scene. Left open, it would ignore the next case's Show, and the
    // level's time scale of 0 would carry over as well.
    s.Hide(false);
    world->time().SetTimeScale(1.0f);
  }
}

TEST_F(Settings, TheTogglePicturesFollowThePreferences) {
  EnterHome(false);
  const int values[][3] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 1}, {0, 0, 0}};
  for (const auto& v : values) {
    SetPref("sound", v[0]);
    SetPref("music", v[1]);
    SetPref("vibrate", v[2]);
    // The pictures are set when the popup is activated, so it is closed and shown again for each
    // row of values.
    setting().Show(false);
    EXPECT_EQ(OnPicture(setting().btnSound.Get()), v[0] == 1);
    EXPECT_EQ(OnPicture(setting().btnMusic.Get()), v[1] == 1);
    EXPECT_EQ(OnPicture(setting().btnVibrations.Get()), v[2] == 1);
    setting().Hide(false);
  }
}

TEST_F(Settings, TurningSoundOffSoundsTheTapFirstAndTurningItOnDoesNot) {
  EnterHome(false);
  Open();
  world->trace().ClearRecorded();
  Tap("btnSound");
  EXPECT_EQ(Pref("sound"), 0);
  EXPECT_FALSE(OnPicture(setting().btnSound.Get()));
  const auto& trace = world->trace().Recorded();
  ASSERT_GE(trace.size(), 2u);
  auto tap = Events("sound", {{"op", "oneshot"}, {"clip", "btnNormal"}});
  // The sound player drops plays while the preference is 0, so this event can exist only if the
  // tap sounded before the switch was stored. The frames are compared with "not later" because
  // both may fall in the same one.
  ASSERT_EQ(tap.size(), 1u);
  ASSERT_EQ(Events("pref", {{"key", "sound"}, {"value", 0}}).size(), 1u);
  EXPECT_LE(tap[0]["f"].get<int>(), Events("pref", {{"key", "sound"}})[0]["f"].get<int>());

  world->trace().ClearRecorded();
  Tap("btnSound");
  EXPECT_EQ(Pref("sound"), 1);
  EXPECT_TRUE(OnPicture(setting().btnSound.Get()));
  // Turning sound on is silent: a play requested while the preference is still 0 leaves no event.
  EXPECT_TRUE(Events("sound").empty());
  EXPECT_EQ(Events("pref", {{"key", "sound"}, {"value", 1}}).size(), 1u);
}

TEST_F(Settings, TurningMusicOnPlaysTheTrackOfTheSceneAtOneFifth) {
  struct Case {
    const char* scene;
    bool miniGame;
    const char* clip;  // null: nothing plays
  };
  const Case cases[] = {{"Home", false, "musicHome"},
                        {"Game", false, "musicGame"},
                        {"Game", true, "musicMiniGame"},
                        {"MusicMix", false, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.miniGame ? " mini-game" : ""));
    // With music off the scene starts no track of its own, so the play recorded after the tap can
    // only come from the toggle.
    SetPref("music", 0);
    // This static flag chooses between the two tracks of the level scene and is set before the
    // load. The last case leaves it false again.
    UtilsMain::isPlayingMinigame = c.miniGame;
    LoadScene(c.scene);
    Open();
    world->trace().ClearRecorded();
    Tap("btnMusic");
    EXPECT_EQ(Pref("music"), 1);
    EXPECT_TRUE(OnPicture(setting().btnMusic.Get()));
    EXPECT_EQ(Events("sound", {{"clip", "btnNormal"}}).size(), 1u);
    auto played = Events("music", {{"op", "play"}});
    if (c.clip) {
      ASSERT_EQ(played.size(), 1u);
      EXPECT_EQ(played[0]["clip"], c.clip);
      // The toggle plays at 0.2 in all scenes, also at home, where the screen's own start uses
      // 0.5.
      EXPECT_EQ(played[0]["vol"], 0.2);
    } else {
      EXPECT_TRUE(played.empty());
    }
    // Off again: whatever plays stops.
    world->trace().ClearRecorded();
    Tap("btnMusic");
    EXPECT_EQ(Pref("music"), 0);
    EXPECT_FALSE(OnPicture(setting().btnMusic.Get()));
    // Stopping also clears the assigned clip; otherwise the music player would ignore the next
    // case's track. In the mix nothing was playing, so no stop is recorded.
    EXPECT_EQ(Events("music", {{"op", "stop"}}).size(), c.clip ? 1u : 0u);
    setting().Hide(false);
    world->time().SetTimeScale(1.0f);
  }
}

TEST_F(Settings, TheVibrationToggleOnlyStoresItsSetting) {
  EnterHome(false);
  Open();
  world->trace().ClearRecorded();
  Tap("btnVibrations");
  EXPECT_EQ(Pref("vibrate"), 0);
  EXPECT_FALSE(OnPicture(setting().btnVibrations.Get()));
  EXPECT_EQ(Events("sound", {{"clip", "btnNormal"}}).size(), 1u);
  // One event of this kind in total, so the tap wrote the vibration setting and no other
  // preference.
  EXPECT_EQ(Events("pref").size(), 1u);
  EXPECT_TRUE(Events("music").empty());
  Tap("btnVibrations");
  EXPECT_EQ(Pref("vibrate"), 1);
  EXPECT_TRUE(OnPicture(setting().btnVibrations.Get()));
}

TEST_F(Settings, InTheLevelSceneTheLevelPausesAndResumesWhereItWasOnceTheHideHasFinished) {
  LoadScene("Game");
  // Leaves the count at 2 with half of the third second already waited.
  Run(2.5);
  ASSERT_EQ(level()->seconds, 2);
  setting().Show(true);
  EXPECT_EQ(world->time().timeScale(), 0.0f);
  // Three seconds pass for the popup, which finishes its animation, while the level's count stands
  // still at scale 0.
  Run(3.0);
  EXPECT_EQ(level()->seconds, 2);
  EXPECT_EQ(setting().CurrentShowState(), ShowState::Show);
  world->trace().ClearRecorded();

  Tap("btnResume");
  EXPECT_EQ(Events("sound", {{"clip", "btnNormal"}}).size(), 1u);
  EXPECT_EQ(Events("ad", {{"op", "HideMRec"}}).size(), 1u);
  // Still paused while the popup animates out.
  EXPECT_EQ(world->time().timeScale(), 0.0f);
  EXPECT_EQ(hidden, 0);
  // Time resumes when the hide ends, somewhere inside this run, and what remains of the run
  // already counts towards the level's last half second. A different length of the hide animation
  // can therefore shift the checks at 0.4 s and 0.55 s below.
  Run(0.3);
  EXPECT_FALSE(setting().Showing());
  EXPECT_EQ(hidden, 1);
  ASSERT_EQ(Events("timescale").size(), 1u);
  EXPECT_EQ(Events("timescale")[0]["value"], 1.0);
  // Half a second of the running wait was left.
  Run(0.4);
  EXPECT_EQ(level()->seconds, 2);
  Run(0.15);
  EXPECT_EQ(level()->seconds, 3);
  EXPECT_TRUE(Events("ad", {{"op", "ShowBanner"}}).empty());
}

TEST_F(Settings, ClosingInTheLevelSceneKeepsTheMrecOfAWinOrLosePopup) {
  struct Case {
    const char* popup;
    bool mrecHidden;
  };
  const Case cases[] = {{"none", true}, {"WinPopup", false}, {"LosePopup", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.popup);
    LoadScene("Game");
    auto& popups = *PopupsGameController::Instance();
    // The popup is activated directly, without its own show, so the test depends on its being
    // active and on nothing else. Loading the scene again gives the next case fresh, inactive
    // popups.
    if (std::string(c.popup) == "WinPopup") popups.winPopup->gameObject().SetActive(true);
    if (std::string(c.popup) == "LosePopup") popups.losePopup->gameObject().SetActive(true);
    Open();
    world->trace().ClearRecorded();
    Tap("btnBg");  // the background closes like resume
    Run(0.3);
    EXPECT_FALSE(setting().Showing());
    EXPECT_EQ(Events("ad", {{"op", "HideMRec"}}).size(), c.mrecHidden ? 1u : 0u);
    EXPECT_EQ(world->time().timeScale(), 1.0f);
  }
}

TEST_F(Settings, ClosingOutsideTheLevelSceneShowsTheHomeBannerUnlessTheFakeLoadingIsUp) {
  for (const bool fakeLoading : {false, true}) {
    SCOPED_TRACE(fakeLoading ? "fake loading up" : "no fake loading");
    EnterHome(false);
    Open();
    // Opened over the setting popup, so it is up at the moment the hide finishes, which is when
    // the banner is decided.
    if (fakeLoading) ui().loadingFake->Show(false);
    world->trace().ClearRecorded();
    Tap("SettingPopup/card/btnClose");
    EXPECT_EQ(Events("ad", {{"op", "HideMRec"}}).size(), 1u);
    // The ad inside the popup goes with the tap, but the banner waits until the popup has finished
    // hiding.
    EXPECT_TRUE(Events("ad", {{"op", "ShowBanner"}}).empty());
    Run(0.3);
    EXPECT_FALSE(setting().Showing());
    EXPECT_EQ(Events("ad", {{"op", "ShowBanner"}, {"isInHome", true}}).size(), fakeLoading ? 0u : 1u);
    if (fakeLoading) ui().loadingFake->Hide(false);
  }
}

TEST_F(Settings, QuitFromTheLevelGoesHomeAtOnceWithTheTransitionAndKeepsTheMusic) {
  auto* music = MusicController::Instance();
  LoadScene("Game");
  music->Play(music->musicGame, 0.2f);
  Open();
  world->trace().ClearRecorded();
  Tap("btnQuit");
  Tap("btnQuit");  // a second tap while the popup closes changes nothing
  EXPECT_EQ(Events("sound", {{"clip", "btnNormal"}}).size(), 1u);
  EXPECT_EQ(Events("ad", {{"op", "HideMRec"}}).size(), 1u);
  ASSERT_EQ(Events("timescale").size(), 1u);
  // The scale is back to 1 right after the tap, unlike resume, which keeps the level paused until
  // the popup has animated out.
  EXPECT_EQ(Events("timescale")[0]["value"], 1.0);
  EXPECT_TRUE(ui().transitionScene->OnScreen());
  EXPECT_EQ(Events("ad", {{"op", "HideAllBanner"}}).size(), 1u);
  // Long enough for the 1.5 s cover and the load behind it, so the home screen has started when
  // the music is checked.
  Run(1.7);
  EXPECT_EQ(Events("scene", {{"name", "Home"}}).size(), 1u);
  EXPECT_FALSE(setting().Showing());
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(Events("music", {{"op", "stop"}}).empty());
  EXPECT_TRUE(Events("pref").empty());  // no failure counted
  // The home screen does not start its own track over the level's.
  EXPECT_TRUE(Events("music", {{"op", "play"}}).empty());
}

TEST_F(Settings, TheTutorialPopupSoundsShowsTheMrecAndClosesOnItsButton) {
  LoadScene("MusicMix");
  auto* popup = world->Instantiate(assets->Build("popups/TutPopup"), &ui().gameObject());
  auto* tut = popup->GetComponent<TutPopup>();
  // Show does nothing on an active panel, so a popup built active would fail the checks below for
  // the wrong reason.
  ASSERT_FALSE(popup->activeSelf());
  world->trace().ClearRecorded();
  tut->Show(true);
  EXPECT_EQ(Events("sound", {{"op", "oneshot"}, {"clip", "normalPopup"}, {"vol", 1.0}}).size(), 1u);
  // The ad waits for the end of the show animation, as it does in the setting popup; the sound
  // comes at once.
  EXPECT_TRUE(Events("ad", {{"op", "ShowMrec"}}).empty());
  Run(0.4);
  EXPECT_EQ(Events("ad", {{"op", "ShowMrec"}}).size(), 1u);
  world->trace().ClearRecorded();
  Tap("TutPopup/card/btnClose");
  EXPECT_EQ(Events("sound", {{"op", "oneshot"}, {"clip", "btnNormal"}}).size(), 1u);
  EXPECT_EQ(Events("ad", {{"op", "HideMRec"}}).size(), 1u);
  Run(0.3);
  EXPECT_FALSE(tut->Showing());
}

}  // namespace
}  // namespace game::testing
