#include "tests/minigames/minigame_fixture.h"

#include <unistd.h>

#include <fstream>

#include "engine/assets/builtin.h"
#include "engine/audio/audio_source.h"
#include "engine/device/camera.h"
#include "engine/device/input.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/save_database.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_services.h"
#include "engine/ui/ui_space.h"
#include "frame/ActionController.h"
#include "frame/KeyController.h"
#include "frame/Register.h"
#include "frame/SoundController.h"
#include "frame/Stores.h"
#include "frame/UtilsMain.h"
#include "level/GameplayController.h"
#include "level/LosePopup.h"
#include "level/PopupsGameController.h"
#include "level/Register.h"
#include "minigames/Register.h"
#include "services/AnalyticsManager.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCharacter = "TestChar";

fs::path TempFolder(const std::string& kind) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid());
  for (char& c : leaf)
    if (c == '/') c = '_';
  auto path = fs::temp_directory_path() / ("mendables-minigames-" + kind + "-" + leaf);
  fs::remove_all(path);
  fs::create_directories(path);
  return path;
}

// The real assets, linked folder by folder, with prefabs/ linked file by file so tests can add.
void Mirror(const fs::path& from, const fs::path& to, bool fileByFile) {
  for (const auto& entry : fs::directory_iterator(from)) {
    const auto target = to / entry.path().filename();
    if (entry.is_directory() && (fileByFile || entry.path().filename() == "prefabs")) {
      fs::create_directories(target);
      Mirror(entry.path(), target, true);
    } else {
      fs::create_symlink(entry.path(), target);
    }
  }
}

// Every clip the mini-games and the players they use name; silent, a tenth of a second.
const char* const kClips[] = {"btnNormal", "losePopup", "walk", "die",   "hat",   "arrow",
                              "jump",      "hit",       "pass", "wrong", "final", "putIn"};

// The level's pieces LevelController's finish touches.
void Clear() {
  ActionController::ReplayMiniGame.Clear();
  ActionController::SettingShow.Clear();
  ActionController::SettingHide.Clear();
  UtilsMain::isPlayingMinigame = false;
}

}  // namespace

MinigameTest::MinigameTest() {
  Clear();
  mirror = TempFolder("assets");
  saveDir = TempFolder("save");
  Mirror(engine::DefaultAssetsFolder(), mirror, false);

  world->AddService<engine::SaveDatabase>(saveDir).Attach(*world);
  engine::TweenSystem::Of(*world);
  engine::AddUiServices(*world);
  engine::PhysicsWorld::Of(*world);
  clips = &world->AddService<engine::ClipLibrary>();
  for (const char* name : kClips)
    clips->Add(std::make_shared<const engine::AudioClip>(name, std::vector<std::int16_t>(4410 * 2, 0)));
  assets = &world->AddService<engine::AssetCatalogue>(*world, mirror);
  engine::RegisterEngineComponents(assets->components());
  RegisterFrameComponents(assets->components());
  RegisterLevelComponents(assets->components());
  RegisterMinigameComponents(assets->components());
  assets->ProvideToFields(clips);
  WritePrefab(std::string("poses/") + kCharacter + "_Lose",
              R"({"components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}]})");

  Prefs().SetInt(KeyController::SOUND, 1);
  {
    auto* o = world->CreateObject("SoundController");
    o->AddComponent<engine::AudioSource>();
    auto* sound = o->AddComponent<SoundController>();
    sound->btnNormal = clips->Find("btnNormal");
    sound->losePopup = clips->Find("losePopup");
    sound->walk = clips->Find("walk");
    sound->die = clips->Find("die");
    sound->hat = clips->Find("hat");
    sound->arrow = clips->Find("arrow");
  }
  world->CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();

  canvas = world->CreateObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  {
    auto* o = world->CreateObject("GameplayController", canvas);
    o->AddComponent<engine::RectTransform>();
    gameplay = o->AddComponent<GameplayController>();
    gameplay->SetEnabled(false);  // no level loading: the test makes its own level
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
    world->CreateObject("mask", lose)->AddComponent<engine::RectTransform>();
    losePopup = lose->AddComponent<LosePopup>();
    losePopup->mask = lose->Find("mask");
    popups->losePopup = losePopup;
  }
  world->trace().ClearRecorded();
}

MinigameTest::~MinigameTest() {
  world.reset();
  Clear();
  std::error_code ec;
  fs::remove_all(mirror, ec);
  fs::remove_all(saveDir, ec);
}

void MinigameTest::WritePrefab(const std::string& name, const std::string& json) {
  const auto path = mirror / "prefabs" / (name + ".json");
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << json;
}

engine::GameObject* MinigameTest::MakeLevel(const std::string& prefab, int index) {
  SetPref(KeyController::CURRENT_LEVEL, index);
  auto* o = world->CreateObject(kCharacter, gameplay->gameObject().parent());
  o->SetSiblingIndex(1);  // under the popups
  auto* rect = o->AddComponent<engine::RectTransform>();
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
  const int hook = world->AddHook(engine::Stage::Sequences, std::move(fn));
  Frames(1);
  world->RemoveHook(hook);
}

void MinigameTest::Replay() {
  DuringFrame([this] {
    if (losePopup->Showing()) {
      losePopup->OnClickReplay();
    } else {
      ActionController::ReplayMiniGame.Raise();
    }
  });
}

engine::GameObject* MinigameTest::Find(const std::string& path) const {
  auto found = world->FindByPath(path);
  if (found.size() != 1) {
    ADD_FAILURE() << "\"" << path << "\" matches " << found.size() << " active objects";
    return nullptr;
  }
  return found.front();
}

void MinigameTest::Tap(const engine::GameObject* object) {
  if (!object) return;
  auto& input = world->Service<engine::Input>();
  const engine::Vec2 px = engine::ScreenCenterOf(*object);
  input.PointerDown(px);
  Frames(1);
  input.PointerUp(px);
  Frames(1);
}

void MinigameTest::Press(engine::Vec2 px) {
  world->Service<engine::Input>().PointerDown(px);
  Frames(1);
}

void MinigameTest::MoveTo(engine::Vec2 px) {
  world->Service<engine::Input>().PointerMove(px);
  Frames(1);
}

void MinigameTest::Release() {
  auto& input = world->Service<engine::Input>();
  input.PointerUp(input.pointerPosition());
  Frames(1);
}

engine::Vec2 MinigameTest::ScreenOfWorld(engine::Vec2 p) const {
  return engine::Camera::main(*world)->WorldToScreen(p);
}

std::vector<engine::Json> MinigameTest::Events(std::string_view kind, const engine::Json& fields) const {
  std::vector<engine::Json> out;
  for (const auto& e : world->trace().Of(kind)) {
    bool match = true;
    for (const auto& [k, v] : fields.items())
      if (!e.contains(k) || e[k] != v) match = false;
    if (match) out.push_back(e);
  }
  return out;
}

double MinigameTest::Now() const { return world->time().unscaledTime(); }
int MinigameTest::Pref(const std::string& key) const { return Prefs().GetInt(key); }
void MinigameTest::SetPref(const std::string& key, int value) { Prefs().SetInt(key, value); }

bool MinigameTest::LevelPassed(int index) const {
  return Prefs().GetInt(std::string(KeyController::PASS_LEVEL) + std::to_string(index)) == 1;
}

}  // namespace game::testing
