/*
 * Sets up a world in which a level scene can run headless and in simulated time. The constructor
 * supplies the silent clips, the persistent sound, music, ad, analytics and shared UI objects, and
 * the "Home" and "Game" scenes. A test then writes a level prefab, may replace the level names,
 * and enters the scene through the real scene switcher, in that order, because both are read while
 * the scene and its level load. The accessors at the end reach into the running scene and are of
 * use only once it is loaded.
 */
#include "tests/level/level_fixture.h"

#include <stdexcept>
#include <string>

#include "frame/ChangeSceneController.h"
#include "frame/KeyController.h"
#include "frame/ShareUIController.h"
#include "frame/SoundController.h"
#include "frame/UtilsMain.h"
#include "level/GameplayController.h"
#include "level/ItemOptionUI.h"
#include "level/LevelLoadFailPanel.h"
#include "level/PopupsGameController.h"
#include "services/AnalyticsManager.h"
#include "services/RateManager.h"

namespace game::testing {

LevelTest::LevelTest() : GameWorldTest({.writablePrefabs = true}) {
  // Every clip the frame's players and the test level name; silent, a tenth of a second long but
  // for the finish's "final" and a tool's loop, which a test cuts while they play.
  AddSilentClips({"btnNormal",    "btnConfirm", "btnClose",  "btnStep",   "winPopup",      "losePopup", "normalPopup",
                  "stepComplete", "claw",       "eatFruit",  "swallow",   "changeColor",   "walk",      "die",
                  "hat",          "arrow",      "musicHome", "musicGame", "musicMiniGame", "putIn"});
  AddSilentClips({"final", "loopTool"}, 2.0);
  // Registered by name so that the prefab JSON written below can ask for this component type.
  assets->components().Add<TestLevelController>("TestLevelController");

  // The frame's persistent objects, as the boot scene leaves them.
  auto* sound = MakeSoundPlayer();
  // Find looks up clips by name, so the silent clips above have to be added first.
  sound->btnNormal = clips->Find("btnNormal");
  sound->btnStep = clips->Find("btnStep");
  sound->winPopup = clips->Find("winPopup");
  sound->losePopup = clips->Find("losePopup");
  sound->stepComplete = clips->Find("stepComplete");
  sound->claw = clips->Find("claw");
  MakeMusicPlayer();
  MakeAdStandIns();
  MakePersistent<AnalyticsManager>("AnalyticsManager");
  MakeShareUI([this](engine::GameObject& root, ShareUIController& ui) {
    auto* rate = world->CreateObject("RatePopup", &root);
    // Deactivated before the component is added, so the rating manager starts out on a hidden
    // object.
    rate->SetActive(false);
    ui.rateManager = rate->AddComponent<RateManager>();
  });

  world->RegisterScene("Home", [](engine::World&, engine::Scene&) {});
  // Runs on each load and reads levelNames_ at that time, so names set after the scene is built
  // have no effect until it is loaded again. When no names were set, those from the scene file
  // stay.
  world->RegisterScene("Game", [this](engine::World& w, engine::Scene& s) {
    auto roots = assets->BuildScene(assets->root() / "scenes" / "Game.json");
    for (auto& root : roots) {
      if (levelNames_)
        if (auto* g = root->GetComponentInChildren<GameplayController>(true)) g->nameChars = *levelNames_;
      w.AddRoot(std::move(root), s);
    }
  });
  LoadScene("Home");
  // Drops the events of the setup, so a test's trace begins empty.
  world->trace().ClearRecorded();
}

void LevelTest::WriteTestLevel(const std::string& name, bool crane) {
  // The fragment ends with a comma so that it fits between two children. Without the crane it is
  // empty and the JSON stays valid; the matching "btnTurnOn" reference is left out below under the
  // same condition, so the controller never names a child that is absent.
  const std::string craneButton = crane ? R"(
    {"name": "btnTurnOn", "components": [
      {"type": "RectTransform", "anchoredPosition": [300, 600], "sizeDelta": [150, 150]},
      {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "hint", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},)"
                                        : "";
  // The controller's fields name children of the same prefab, so renaming a child means changing
  // its reference too.
  WritePrefab(name, R"({
  "name": ")" + name + R"(",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "TestLevelController", "skeleton": "character", "tick": "tick", "options": "options",
     "miniGame": "miniGame", "fx_finish": "fx_finish", )" +
                        (crane ? R"("btnTurnOn": "btnTurnOn", )" : "") + R"("handOption": "handOption",
     "step1": "step1", "step2": "step2", "step3": "step3", "step4": "step4", "step5": "step5",
     "final": "final", "putIn": "putIn"}
  ],
  "children": [
    {"name": "character", "components": [
      {"type": "RectTransform", "sizeDelta": [600, 800]},
      {"type": "SkeletonView", "skeleton": "Sample", "animation": "idle1", "loop": true}]},)" +
                        craneButton + R"(
    {"name": "handOption", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "tool", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [150, 150]},
      {"type": "Image"}, {"type": "Drag", "hand": "toolHand"}]},
    {"name": "toolHand", "components": [{"type": "RectTransform", "anchoredPosition": [100, -300]}, {"type": "Image"}]},
    {"name": "tick", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "miniGame", "active": false, "components": [{"type": "RectTransform"}]},
    {"name": "fx_finish", "active": false, "components": [{"type": "RectTransform"}]},
    {"name": "step1", "active": false}, {"name": "step2", "active": false}, {"name": "step3", "active": false},
    {"name": "step4", "active": false}, {"name": "step5", "active": false},
    {"prefab": "level/OptionsBar", "name": "options"}
  ]
})");
  // Two pose prefabs go with each level, found by the level's name plus _Win or _Lose.
  const std::string pose = R"({"components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}]})";
  WritePrefab("poses/" + name + "_Win", pose);
  WritePrefab("poses/" + name + "_Lose", pose);
}

void LevelTest::EnterLevelScene(int level) {
  SetPref(KeyController::CURRENT_LEVEL, level);
  ChangeSceneController::Instance()->LoadScene("Game", true);
  // 1.5 s of cover, the scene, the level on the next frame, then its reveal.
  Run(1.6);
  // Stops at whichever comes first, a loaded level or the failure panel. At most 120 frames, two
  // simulated seconds, are spent, so if neither comes the test's own checks report it.
  for (int i = 0; i < 120 && !UtilsMain::loadLevelEnd && !gameplay().panelLoadFail->Showing(); ++i) Frames(1);
}

GameplayController& LevelTest::gameplay() {
  auto* g = GameplayController::Instance();
  // Throwing makes the test fail with a readable message; going on with a null controller would
  // crash the whole run.
  if (!g) throw std::logic_error("no level scene");
  return *g;
}

PopupsGameController& LevelTest::popups() { return *PopupsGameController::Instance(); }

// Null when no level is loaded, and also when the current level is not the test controller.
TestLevelController* LevelTest::level() { return dynamic_cast<TestLevelController*>(LevelController::Instance()); }

// Null when the slot or its component is missing; index counts from 0, as in the object names.
ItemOptionUI* LevelTest::option(int index) {
  auto* o = Find("options/ItemOptionUI" + std::to_string(index));
  return o ? o->GetComponent<ItemOptionUI>() : nullptr;
}

}  // namespace game::testing
