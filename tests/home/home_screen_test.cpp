// The home screen: its scene file, the start, the tutorial and free modes, the level tap, the
// background guard.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "frame/ActionController.h"
#include "frame/MusicController.h"
#include "frame/ShareUIController.h"
#include "frame/TransitionScene.h"
#include "level/HomeController.h"
#include "level/ItemLevelUI.h"
#include "level/SettingPopup.h"
#include "tests/home/home_fixture.h"

namespace game::testing {
namespace {

using engine::Json;
using Home = HomeTest;

engine::Button* ButtonOf(ItemLevelUI& item) { return item.gameObject().GetComponent<engine::Button>(); }

TEST_F(Home, TheSceneFileLoadsWithOneButtonPerLevelAndTheHandOnTheFirst) {
  engine::log::Capture log;
  EnterHome(false);
  Run(0.5);
  // The streamed front() is evaluated only when the check fails, so it is never called on an empty
  // list.
  EXPECT_TRUE(Events("log").empty()) << Events("log").front().dump();
  auto& h = home();
  EXPECT_TRUE(h.bg && h.scrollRect && h.btnSetting && h.btnMusicMix);
  for (int i = 0; i < 15; ++i) {
    auto& it = item(i);
    // Levels are numbered from 0 inside and from 1 on the label: button 14 reads "15".
    EXPECT_EQ(it.sttLevel, i);
    EXPECT_EQ(it.txtLevel->text, std::to_string(i + 1));
    EXPECT_EQ(static_cast<bool>(it.hand), i == 0) << i;
    EXPECT_TRUE(it.gameObject().IsDescendantOf(&h.scrollRect->content->gameObject()));
  }
  EXPECT_TRUE(world->FindByPath("ItemLevelUI15", true).empty());
}

TEST_F(Home, StartPlaysTheHomeMusicWakesTheAdBreakAndShowsTheBannerAfterOneAndAHalfSeconds) {
  EnterHome(false);
  EXPECT_EQ(Events("music").size(), 1u);
  EXPECT_EQ(Events("music", {{"op", "play"}, {"clip", "musicHome"}, {"vol", 0.5}}).size(), 1u);
  EXPECT_TRUE(ui().fakePopup->activeSelf());
  const double started = Now();
  // The checks at 1.4 s and 1.6 s bracket the delay, and the event's own time then narrows it to
  // within 0.02 s of 1.5 s.
  Run(1.4);
  EXPECT_TRUE(Events("ad", {{"op", "ShowBanner"}}).empty());
  Run(0.2);
  ASSERT_EQ(Events("ad", {{"op", "ShowBanner"}, {"isInHome", true}}).size(), 1u);
  EXPECT_NEAR(*TimeOf("ad", {{"op", "ShowBanner"}}) - started, 1.5, 0.02);
  EXPECT_FALSE(home().isSelectLevel);
}

TEST_F(Home, AQuitFromALevelKeepsTheLevelMusicPlaying) {
  auto* music = MusicController::Instance();
  music->Play(music->musicGame, 0.2f);
  // Removes the play event made just above, so an empty list at the end means the home screen
  // neither stopped nor replaced the level's track.
  world->trace().ClearRecorded();
  EnterHome(false);
  Run(0.5);
  EXPECT_TRUE(Events("music").empty());
}

TEST_F(Home, TutorialModeLetsOnlyTheButtonWithTheHandReact) {
  EnterHome(true);
  EXPECT_FALSE(home().scrollRect->vertical);
  EXPECT_TRUE(item(0).hand->activeSelf());
  EXPECT_TRUE(ButtonOf(item(0))->enabled());
  for (int i = 1; i < 15; ++i) EXPECT_FALSE(ButtonOf(item(i))->enabled()) << i;
  // Entering the scene leaves events of its own; without this the checks for silence below would
  // see them.
  world->trace().ClearRecorded();

  for (const char* inert : {"ItemLevelUI1", "ItemLevelUI3", "btnSetting", "btnMusicMix"}) {
    Tap(inert);
    EXPECT_TRUE(Events("sound").empty()) << inert;
    EXPECT_TRUE(Events("ad").empty()) << inert;
    EXPECT_TRUE(Events("pref").empty()) << inert;
  }
  // Even called directly, the handlers of the other buttons do nothing.
  item(2).OnClickLevel();
  home().OnClickSetting();
  EXPECT_TRUE(Events("sound").empty());
  EXPECT_FALSE(setting().Showing());
  EXPECT_FALSE(home().isSelectLevel);

  Tap("ItemLevelUI0");
  EXPECT_FALSE(item(0).hand->activeSelf());
  EXPECT_TRUE(home().isSelectLevel);
  EXPECT_EQ(Events("sound", {{"op", "oneshot"}, {"clip", "btnConfirm"}, {"vol", 1.0}}).size(), 1u);
  EXPECT_EQ(Pref("current_level"), 0);
  // The value is 0 for the first level, so the recorded event is what shows that this tap wrote
  // it, and wrote it once.
  EXPECT_EQ(Events("pref", {{"key", "current_level"}, {"value", 0}}).size(), 1u);
}

TEST_F(Home, TutorialModeDoesNotScroll) {
  EnterHome(true);
  auto& content = home().scrollRect->content->gameObject();
  const float before = content.localPosition().y;
  // The same drag that scrolls the list in free mode; the half second after it would also reveal a
  // delayed movement.
  Drag("scrollRect", 600);
  Run(0.5);
  EXPECT_FLOAT_EQ(content.localPosition().y, before);
}

TEST_F(Home, FreeModeHidesTheHandScrollsAndLetsEveryButtonReact) {
  EnterHome(false);
  EXPECT_TRUE(home().scrollRect->vertical);
  EXPECT_FALSE(item(0).hand->activeSelf());
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(ButtonOf(item(i))->enabled()) << i;
  auto& content = home().scrollRect->content->gameObject();
  const float before = content.localPosition().y;
  Drag("scrollRect", 600);
  Run(1.0);
  // Asks for more than half of the 600 units dragged, so the test proves scrolling without fixing
  // the exact distance.
  EXPECT_GT(content.localPosition().y, before + 300.0f);
}

TEST_F(Home, ALevelTapStoresTheLevelAfterTheInterstitialStopsTheMusicAndSwitchesWithTheTransition) {
  EnterHome(false);
  world->trace().ClearRecorded();
  Tap("ItemLevelUI3");
  const auto& trace = world->trace().Recorded();
  // In order: the confirm sound, the interstitial request, then its completion's work.
  std::vector<std::string> order;
  // Reduces the trace to the kinds that matter here, each with its clip or else its op. A
  // preference event has neither, hence the bare "pref:", and writes to other keys are left out.
  // The music entry does not tell a play from a stop, so the stop is checked separately below.
  for (const auto& e : trace) {
    const std::string ev = e["ev"];
    if (ev == "sound" || ev == "ad" || ev == "music" || (ev == "pref" && e["key"] == "current_level"))
      order.push_back(ev + ":" + (e.contains("clip") ? e["clip"].get<std::string>() : e.value("op", "")));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"sound:btnConfirm", "ad:ShowInterstitial", "pref:", "music:musicHome",
                                             "ad:HideAllBanner"}));
  auto ads = Events("ad", {{"op", "ShowInterstitial"}});
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0]["placement"], "");
  EXPECT_EQ(ads[0]["ignoreCapping"], false);
  EXPECT_EQ(Pref("current_level"), 3);
  EXPECT_EQ(Events("music", {{"op", "stop"}, {"clip", "musicHome"}}).size(), 1u);
  // The transition covers the screen for 1.5 s before the level scene loads.
  EXPECT_TRUE(ui().transitionScene->OnScreen());
  // 1.4 s is still inside the 1.5 s cover and 1.7 s in all is past it, so the load is caught
  // between the two.
  Run(1.4);
  EXPECT_TRUE(Events("scene", {{"name", "Game"}}).empty());
  Run(0.3);
  EXPECT_EQ(Events("scene", {{"name", "Game"}}).size(), 1u);
}

TEST_F(Home, AnAcceptedTapDisablesEveryLevelButtonSoASecondTapStartsNothing) {
  EnterHome(false);
  world->trace().ClearRecorded();
  // Quick taps, the later ones on other levels.
  Tap("ItemLevelUI2");
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(ButtonOf(item(i))->enabled()) << i;
  Tap("ItemLevelUI4");
  // Calls the handler directly, past the disabled button, so the handler's own guard is tested
  // too. The single events below show that neither later attempt got through.
  item(5).OnClickLevel();
  EXPECT_EQ(Pref("current_level"), 2);
  EXPECT_EQ(Events("pref", {{"key", "current_level"}}).size(), 1u);
  EXPECT_EQ(Events("ad", {{"op", "ShowInterstitial"}}).size(), 1u);
  EXPECT_EQ(Events("sound", {{"clip", "btnConfirm"}}).size(), 1u);
}

TEST_F(Home, IsSelectedLevelDisablesEveryButtonWithoutTouchingTheirLook) {
  EnterHome(false);
  // Raised without a tap, so the effect of the event is seen apart from the sound, the ad and the
  // scene switch of a real selection.
  ActionController::IsSelectedLevel.Raise();
  for (int i = 0; i < 15; ++i) {
    EXPECT_FALSE(ButtonOf(item(i))->enabled()) << i;
    // The buttons are turned off through enabled; interactable stays set, which is what leaves
    // their look alone.
    EXPECT_TRUE(ButtonOf(item(i))->interactable) << i;
  }
}

TEST_F(Home, ANewVisitStartsWithEveryButtonEnabledAgain) {
  EnterHome(false);
  // Taken while the first visit's buttons are subscribed. Subscriptions left behind by destroyed
  // buttons would make the count after the second visit higher.
  const std::size_t subscribers = ActionController::IsSelectedLevel.Count();
  Tap("ItemLevelUI1");
  LoadScene("Game");
  EnterHome(false);
  EXPECT_FALSE(home().isSelectLevel);
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(ButtonOf(item(i))->enabled()) << i;
  // The old buttons' subscriptions went with them.
  EXPECT_EQ(ActionController::IsSelectedLevel.Count(), subscribers);
}

TEST_F(Home, PassedLevelsAreMarked) {
  // The keys use the inner numbering, so pass_level3 marks the button labelled 4. They are set
  // before the scene loads because the buttons take their look when they start.
  SetPref("pass_level3", 1);
  SetPref("pass_level14", 1);
  EnterHome(false);
  for (int i = 0; i < 15; ++i) {
    const bool passed = i == 3 || i == 14;
    EXPECT_EQ(item(i).badgePassed->activeSelf(), passed) << i;
    EXPECT_EQ(item(i).gameObject().GetComponent<engine::Image>()->sprite,
              passed ? "hud/level_button_passed" : "hud/level_button")
        << i;
  }
}

TEST_F(Home, TheSettingsButtonOutsideTutorialSoundsAndOpensTheSettings) {
  EnterHome(false);
  world->trace().ClearRecorded();
  Tap("btnSetting");
  EXPECT_EQ(Events("sound", {{"op", "oneshot"}, {"clip", "btnNormal"}, {"vol", 1.0}}).size(), 1u);
  EXPECT_TRUE(setting().Showing());
}

TEST_F(Home, TheBackgroundColliderIsOffWhileAnOverlayIsUp) {
  EnterHome(false);
  auto& bg = *home().bg;
  // The collider is updated as frames run, so a frame has to pass after each change before it is
  // read. The ad-break object that the start woke is already active here and does not count as an
  // overlay.
  Frames(1);
  EXPECT_TRUE(bg.enabled());
  struct Case {
    const char* what;
    std::function<void(bool)> set;
  };
  auto& share = ui();
  // The popups are switched without animation and the transition through its child object, so no
  // timer or animation has to finish between the two checks.
  const Case cases[] = {
      {"setting popup", [&](bool on) { on ? share.settingPopup->Show(false) : share.settingPopup->Hide(false); }},
      {"no-internet panel", [&](bool on) { share.panelNoInternet->SetActive(on); }},
      {"fake loading popup", [&](bool on) { on ? share.loadingFake->Show(false) : share.loadingFake->Hide(false); }},
      {"transition", [&](bool on) { share.transitionScene->gameObject().child(0)->SetActive(on); }},
  };
  for (const auto& c : cases) {
    c.set(true);
    Frames(1);
    EXPECT_FALSE(bg.enabled()) << c.what;
    // Taking the overlay away again tests the way back, and keeps one case from hiding a failure
    // in the next.
    c.set(false);
    Frames(1);
    EXPECT_TRUE(bg.enabled()) << c.what;
  }
}

TEST_F(Home, TheMusicMixButtonOpensTheMixAfterAnInterstitial) {
  EnterHome(false);
  ASSERT_TRUE(home().btnMusicMix->interactable);
  world->trace().ClearRecorded();
  Tap("btnMusicMix");
  EXPECT_EQ(Events("ad", {{"op", "ShowInterstitial"}}).size(), 1u);
  EXPECT_EQ(Events("music", {{"op", "stop"}}).size(), 1u);
  // Choosing the mix locks the level buttons as well, so no level can be picked during the 1.5 s
  // before the scene changes.
  EXPECT_FALSE(ButtonOf(item(0))->enabled());
  Run(1.6);
  EXPECT_EQ(Events("scene", {{"name", "MusicMix"}}).size(), 1u);
}

}  // namespace
}  // namespace game::testing
