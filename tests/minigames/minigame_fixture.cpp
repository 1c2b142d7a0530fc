/*
 * Builds a small canvas world in which a mini-game prefab runs with physics and without animation,
 * under a level and a lose popup but without the real level scene. The constructor sets up sounds,
 * analytics, a disabled gameplay controller and the popup; a test then calls MakeLevel and Show,
 * in that order, since Show uses the level that MakeLevel creates. Replay and DuringFrame act from
 * inside a frame. The replay and setting events are static and shared by all tests, so they are
 * cleared on both construction and destruction.
 */
#include "tests/minigames/minigame_fixture.h"

#include <string>
#include <utility>

#include "engine/device/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/ActionController.h"
#include "frame/KeyController.h"
#include "frame/SoundController.h"
#include "frame/Stores.h"
#include "level/GameplayController.h"
#include "level/LosePopup.h"
#include "level/PopupsGameController.h"
#include "minigames/Register.h"
#include "services/AnalyticsManager.h"

namespace game::testing {
namespace {

// The pose prefab, the controller's name list and the level object share this name; they must
// agree for the lose popup to find its pose.
constexpr const char* kCharacter = "TestChar";

// The events the mini-games and the level's finish listen on are statics: no test may see
// another's listeners.
void ClearEvents() {
  ActionController::ReplayMiniGame.Clear();
  ActionController::SettingShow.Clear();
  ActionController::SettingHide.Clear();
}

}  // namespace

MinigameTest::MinigameTest() : GameWorldTest({.writablePrefabs = true, .animation = false, .physics = true}) {
  ClearEvents();
  // Every clip the mini-games and the players they use name; silent, a tenth of a second.
  AddSilentClips(
      {"btnNormal", "losePopup", "walk", "die", "hat", "arrow", "jump", "hit", "pass", "wrong", "final", "putIn"});
  // Must come before MakeLevel instantiates a prefab that names these components.
  RegisterMinigameComponents(assets->components());
  WritePrefab(std::string("poses/") + kCharacter + "_Lose",
              R"({"components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}]})");

  auto* sound = MakeSoundPlayer();
  sound->btnNormal = clips->Find("btnNormal");
  sound->losePopup = clips->Find("losePopup");
  sound->walk = clips->Find("walk");
  sound->die = clips->Find("die");
  sound->hat = clips->Find("hat");
  sound->arrow = clips->Find("arrow");
  MakePersistent<AnalyticsManager>("AnalyticsManager");

  canvas = world->CreateObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  {
    auto* o = world->CreateObject("GameplayController", canvas);
    o->AddComponent<engine::RectTransform>();
    gameplay = o->AddComponent<GameplayController>();
    gameplay->SetEnabled(false);  // no level loading: the test makes its own level
    // Fifteen entries, so each level index from 0 to 14 finds the same character.
    gameplay->nameChars = {kCharacter, kCharacter, kCharacter, kCharacter, kCharacter,
                           kCharacter, kCharacter, kCharacter, kCharacter, kCharacter,
                           kCharacter, kCharacter, kCharacter, kCharacter, kCharacter};
  }
  {
    auto* o = world->CreateObject("PopupsGameController", canvas);
    auto* popups = o->AddComponent<PopupsGameController>();
    auto* lose = world->CreateObject("LosePopup", o);
    lose->SetActive(false);
    lose->AddComponent<engine::RectTransform>();
    // Created before the lookup below, which fetches it by name.
    world->CreateObject("mask", lose)->AddComponent<engine::RectTransform>();
    losePopup = lose->AddComponent<LosePopup>();
    losePopup->mask = lose->Find("mask");
    popups->losePopup = losePopup;
  }
  // Drops what the setup itself recorded, so tests can expect exact counts.
  world->trace().ClearRecorded();
}

MinigameTest::~MinigameTest() {
  // The world goes first, so that its objects leave the events they listen on.
  world.reset();
  ClearEvents();
}

engine::GameObject* MinigameTest::MakeLevel(const std::string& prefab, int index) {
  SetPref(KeyController::CURRENT_LEVEL, index);
  auto* o = world->CreateObject(kCharacter, gameplay->gameObject().parent());
  // The gameplay controller is sibling 0 and the popups move to 2, so they are drawn over the
  // level.
  o->SetSiblingIndex(1);  // under the popups
  auto* rect = o->AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with no extra size make the level fill the canvas.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  level = o->AddComponent<TestLevelController>();
  miniGame = assets->Instantiate(prefab, o);
  miniGame->SetName("miniGame");
  level->miniGame = miniGame;
  return o;
}

void MinigameTest::Show() {
  level->ShowMinigame();
  Frames(1);
}

void MinigameTest::DuringFrame(std::function<void()> fn) {
  // The hook lives for a single frame, so the function runs once, in the sequences stage rather
  // than between frames.
  const int hook = world->AddHook(engine::Stage::Sequences, std::move(fn));
  Frames(1);
  world->RemoveHook(hook);
}

void MinigameTest::Replay() {
  DuringFrame([this] {
    // After a loss the replay goes through the popup's own button handler; otherwise the event is
    // raised directly, which restarts an attempt still in progress.
    if (losePopup->Showing()) {
      losePopup->OnClickReplay();
    } else {
      ActionController::ReplayMiniGame.Raise();
    }
  });
}

engine::Vec2 MinigameTest::ScreenOfWorld(engine::Vec2 p) const {
  return engine::Camera::main(*world)->WorldToScreen(p);
}

bool MinigameTest::LevelPassed(int index) const {
  return Prefs().GetInt(std::string(KeyController::PASS_LEVEL) + std::to_string(index)) == 1;
}

}  // namespace game::testing
