/*
 * Builds the world that the home screen and setting popup tests share, and gives them accessors
 * and a drag gesture. The constructor sets up the players and the persistent UI, registers the
 * scenes, loads the empty "Loading" scene and clears the trace last, so the setup's events do not
 * reach a test. EnterHome then opens the home screen in the wanted mode. The accessors look their
 * object up on every call, so they stay correct after a scene load has replaced it.
 */
#include "tests/home/home_fixture.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/device/input.h"
#include "engine/ui/ui_space.h"
#include "frame/KeyController.h"
#include "frame/ShareUIController.h"
#include "frame/SoundController.h"
#include "level/HomeController.h"
#include "level/HomeRegister.h"
#include "level/ItemLevelUI.h"
#include "level/LosePopup.h"
#include "level/PopupsGameController.h"
#include "level/SettingPopup.h"
#include "level/WinPopup.h"

namespace game::testing {

void CountingLevel::Start() { StartSequence("IE_Count", IE_Count()); }

// Counts in game time, so a time scale of 0 freezes the wait with its elapsed part kept: paused at
// 2.5 s, it reaches 3 half a second after the scale returns to 1.
engine::Task CountingLevel::IE_Count() {
  while (true) {
    co_await engine::Wait(1.0);
    ++seconds;
  }
}

HomeTest::HomeTest() : GameWorldTest({}) {
  AddSilentClips({"btnNormal", "btnConfirm", "btnClose", "normalPopup", "winPopup", "losePopup", "musicHome",
                  "musicGame", "musicMiniGame"});
  RegisterHomeComponents(assets->components());

  // What the boot scene leaves: the first launch's defaults and the persistent objects.
  SetPref(KeyController::VIBRATE, 1);
  auto* sound = MakeSoundPlayer();
  sound->btnNormal = clips->Find("btnNormal");
  sound->btnConfirm = clips->Find("btnConfirm");
  sound->normalPopup = clips->Find("normalPopup");
  sound->winPopup = clips->Find("winPopup");
  sound->losePopup = clips->Find("losePopup");
  MakeMusicPlayer();
  MakeAdStandIns();
  MakeShareUI([this](engine::GameObject& root, ShareUIController& share) {
    auto* setting = world->Instantiate(assets->Build("popups/SettingPopup"), &root);
    share.settingPopup = setting->GetComponent<SettingPopup>();
    auto* fake = world->CreateObject("LoadingFake", &root);
    fake->SetActive(false);
    share.loadingFake = fake->AddComponent<ShowHidable>();
    auto* adBreak = world->CreateObject("FakePopup", &root);
    adBreak->SetActive(false);
    share.fakePopup = adBreak;
    auto* offline = world->CreateObject("PanelNoInternet", &root);
    offline->SetActive(false);
    share.panelNoInternet = offline;
  });

  world->RegisterScene("Home", [this](engine::World& w, engine::Scene& s) {
    // Built from the file again on each load, so a second visit gets new objects and not the used
    // ones.
    for (auto& root : assets->BuildScene(assets->root() / "scenes" / "Home.json")) w.AddRoot(std::move(root), s);
  });
  // The level scene as the setting popup sees it: a level whose sequence runs in game time, and
  // the win and lose popups.
  world->RegisterScene("Game", [](engine::World& w, engine::Scene& s) {
    auto tree = std::make_unique<engine::GameObject>("GameRoot");
    tree->CreateChild("Level")->AddComponent<CountingLevel>();
    auto* popups = tree->CreateChild("PopupsGameController")->AddComponent<PopupsGameController>();
    auto* win = tree->CreateChild("WinPopup");
    // Both popups are switched off while the tree is being built, so the level scene opens with
    // neither of them up.
    win->SetActive(false);
    popups->winPopup = win->AddComponent<WinPopup>();
    auto* lose = tree->CreateChild("LosePopup");
    lose->SetActive(false);
    popups->losePopup = lose->AddComponent<LosePopup>();
    w.AddRoot(std::move(tree), s);
  });
  world->RegisterScene("MusicMix", [](engine::World&, engine::Scene&) {});
  world->RegisterScene("Loading", [](engine::World&, engine::Scene&) {});
  LoadScene("Loading");
  world->trace().ClearRecorded();
}

void HomeTest::EnterHome(bool tutorial) {
  // The preference is inverted: 0 means the tutorial has not been shown yet, so it will run. It is
  // written before the load because the scene reads it while starting.
  SetPref("show_tut_home", tutorial ? 0 : 1);
  LoadScene("Home");
  Frames(1);  // the scene's components have started
}

HomeController& HomeTest::home() {
  auto* h = HomeController::Instance();
  // Stops the test with a message where a null reference would otherwise be used.
  if (!h) throw std::logic_error("no home scene");
  return *h;
}

ItemLevelUI& HomeTest::item(int index) {
  auto* o = Find("ItemLevelUI" + std::to_string(index));
  if (!o) throw std::logic_error("no level button " + std::to_string(index));
  return *o->GetComponent<ItemLevelUI>();
}

SettingPopup& HomeTest::setting() { return *dynamic_cast<SettingPopup*>(ui().settingPopup.Get()); }
ShareUIController& HomeTest::ui() { return *ShareUIController::Instance(); }
CountingLevel* HomeTest::level() { return world->FindFirst<CountingLevel>(); }

void HomeTest::Drag(const std::string& path, float dy, int frames) {
  auto* object = Find(path);
  if (!object) return;
  const engine::Vec2 from = engine::ScreenCenterOf(*object);
  // Canvas units to screen pixels, y up in both.
  const engine::Vec2 to =
      engine::CanvasPointToScreen(world.get(), engine::ScreenToCanvasPoint(world.get(), from) + engine::Vec2{0, dy});
  Press(from);
  // Starts at 1 because the press already sits at the start point; 600 units over 20 frames move
  // 30 units a frame.
  for (int i = 1; i <= frames; ++i) MoveTo(engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
  // Released at the target itself, not at the last step's rounding of it.
  world->Service<engine::Input>().PointerUp(to);
  Frames(1);
}

}  // namespace game::testing
