#include "tests/level/level_fixture.h"

#include <unistd.h>

#include <fstream>

#include "ads/AdsManager.h"
#include "ads/MrecBannerController.h"
#include "engine/anim/json_reader.h"
#include "engine/anim/register.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/anim/skeleton_view.h"
#include "engine/assets/builtin.h"
#include "engine/audio/audio_source.h"
#include "engine/device/input.h"
#include "engine/storage/save_database.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_services.h"
#include "engine/ui/ui_space.h"
#include "frame/ChangeSceneController.h"
#include "frame/KeyController.h"
#include "frame/MusicController.h"
#include "frame/Register.h"
#include "frame/ShareUIController.h"
#include "frame/SoundController.h"
#include "frame/Stores.h"
#include "frame/TransitionScene.h"
#include "frame/UtilsMain.h"
#include "level/GameplayController.h"
#include "level/ItemOptionUI.h"
#include "level/LevelLoadFailPanel.h"
#include "level/PopupsGameController.h"
#include "level/Register.h"
#include "services/AnalyticsManager.h"
#include "services/RateManager.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

fs::path TempFolder(const std::string& kind) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid());
  for (char& c : leaf)
    if (c == '/') c = '_';
  auto path = fs::temp_directory_path() / ("mendables-level-" + kind + "-" + leaf);
  fs::remove_all(path);
  fs::create_directories(path);
  return path;
}

// The real assets, linked file by file under prefabs/ (which tests add to) and folder by folder
// elsewhere.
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

// Every clip the frame's players and the test level name; silent, a tenth of a second long but
// for those a test cuts while they play.
const char* const kClips[] = {"btnNormal",     "btnConfirm",   "btnClose", "btnStep",  "winPopup",  "losePopup",
                              "normalPopup",   "stepComplete", "claw",     "eatFruit", "swallow",   "changeColor",
                              "walk",          "die",          "hat",      "arrow",    "musicHome", "musicGame",
                              "musicMiniGame", "final",        "putIn",    "loopTool"};

// The transition's two animations, on a one-bone skeleton.
constexpr const char* kTransitionSkeleton = R"({
  "name": "TestTransition",
  "bones": [{"name": "root"}],
  "animations": {"close": {"duration": 1.0}, "open": {"duration": 1.0}}
})";

template <class T>
T* Persistent(engine::World& world, const std::string& name) {
  auto* o = world.CreateObject(name);
  auto* c = o->AddComponent<T>();
  world.DontDestroyOnLoad(o);
  return c;
}

}  // namespace

LevelTest::LevelTest() {
  UtilsMain::loadLevelEnd = false;
  UtilsMain::isPlayingMinigame = false;
  mirror = TempFolder("assets");
  saveDir = TempFolder("save");
  Mirror(engine::DefaultAssetsFolder(), mirror, false);

  world->AddService<engine::SaveDatabase>(saveDir).Attach(*world);
  engine::TweenSystem::Of(*world);
  engine::AddUiServices(*world);
  clips = &world->AddService<engine::ClipLibrary>();
  for (const char* name : kClips) {
    // The finish's "final" is cut while it plays, and so is a tool's loop.
    const bool cut = std::string_view(name) == "final" || std::string_view(name) == "loopTool";
    const std::size_t frames = cut ? 2 * engine::AudioClip::kSampleRate : engine::AudioClip::kSampleRate / 10;
    clips->Add(std::make_shared<const engine::AudioClip>(name, std::vector<std::int16_t>(frames * 2, 0)));
  }
  engine::AddAnimCatalogues(*world, mirror);
  assets = &world->AddService<engine::AssetCatalogue>(*world, mirror);
  engine::RegisterEngineComponents(assets->components());
  RegisterFrameComponents(assets->components());
  RegisterLevelComponents(assets->components());
  assets->components().Add<TestLevelController>("TestLevelController");
  assets->ProvideToFields(clips);

  // The first launch's defaults: sound and music on.
  Prefs().SetInt(KeyController::SOUND, 1);
  Prefs().SetInt(KeyController::MUSIC, 1);

  // The frame's persistent objects, as the boot scene leaves them.
  {
    auto* o = world->CreateObject("SoundController");
    o->AddComponent<engine::AudioSource>();
    auto* sound = o->AddComponent<SoundController>();
    sound->btnNormal = clips->Find("btnNormal");
    sound->btnStep = clips->Find("btnStep");
    sound->winPopup = clips->Find("winPopup");
    sound->losePopup = clips->Find("losePopup");
    sound->stepComplete = clips->Find("stepComplete");
    sound->claw = clips->Find("claw");
    world->DontDestroyOnLoad(o);
  }
  {
    auto* o = world->CreateObject("MusicController");
    o->AddComponent<engine::AudioSource>()->SetLoop(true);
    auto* music = o->AddComponent<MusicController>();
    music->musicHome = clips->Find("musicHome");
    music->musicGame = clips->Find("musicGame");
    music->musicMiniGame = clips->Find("musicMiniGame");
  }
  Persistent<AdsManager>(*world, "AdsManager");
  Persistent<MrecBannerController>(*world, "MrecBannerController");
  Persistent<AnalyticsManager>(*world, "AnalyticsManager");
  {
    auto* root = world->CreateObject("ShareUI");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->overrideSorting = true;
    auto* ui = root->AddComponent<ShareUIController>();
    root->AddComponent<ChangeSceneController>();
    auto* rate = world->CreateObject("RatePopup", root);
    rate->SetActive(false);
    ui->rateManager = rate->AddComponent<RateManager>();
    auto* transitionRoot = world->CreateObject("TransitionScene", root);
    auto* transition = transitionRoot->AddComponent<TransitionScene>();
    auto* skin = world->CreateObject("transition", transitionRoot);
    skin->SetActive(false);
    auto* view = skin->AddComponent<engine::SkeletonView>();
    view->SetSkeletonData(std::make_shared<engine::SkeletonData>(
        engine::ParseSkeleton(engine::ParseJsonText(kTransitionSkeleton, "transition.json"), "transition.json")));
    transition->skeleton = view;
    ui->transitionScene = transition;
  }

  world->RegisterScene("Home", [](engine::World&, engine::Scene&) {});
  world->RegisterScene("Game", [this](engine::World& w, engine::Scene& s) {
    auto roots = assets->BuildScene(assets->root() / "scenes" / "Game.json");
    for (auto& root : roots) {
      if (levelNames_)
        if (auto* g = root->GetComponentInChildren<GameplayController>(true)) g->nameChars = *levelNames_;
      w.AddRoot(std::move(root), s);
    }
  });
  LoadScene("Home");
  world->trace().ClearRecorded();
}

LevelTest::~LevelTest() {
  world.reset();
  UtilsMain::loadLevelEnd = false;
  UtilsMain::isPlayingMinigame = false;
  std::error_code ec;
  fs::remove_all(mirror, ec);
  fs::remove_all(saveDir, ec);
}

void LevelTest::WritePrefab(const std::string& name, const std::string& json) {
  const auto path = mirror / "prefabs" / (name + ".json");
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << json;
}

void LevelTest::WriteTestLevel(const std::string& name, bool crane) {
  const std::string craneButton = crane ? R"(
    {"name": "btnTurnOn", "components": [
      {"type": "RectTransform", "anchoredPosition": [300, 600], "sizeDelta": [150, 150]},
      {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "hint", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},)"
                                        : "";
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
  const std::string pose = R"({"components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}]})";
  WritePrefab("poses/" + name + "_Win", pose);
  WritePrefab("poses/" + name + "_Lose", pose);
}

void LevelTest::LoadScene(const std::string& name) {
  world->LoadSceneAsync(name);
  Frames(1);
}

void LevelTest::EnterLevelScene(int level) {
  SetPref(KeyController::CURRENT_LEVEL, level);
  ChangeSceneController::Instance()->LoadScene("Game", true);
  // 1.5 s of cover, the scene, the level on the next frame, then its reveal.
  Run(1.6);
  for (int i = 0; i < 120 && !UtilsMain::loadLevelEnd && !gameplay().panelLoadFail->Showing(); ++i) Frames(1);
}

GameplayController& LevelTest::gameplay() {
  auto* g = GameplayController::Instance();
  if (!g) throw std::logic_error("no level scene");
  return *g;
}

PopupsGameController& LevelTest::popups() { return *PopupsGameController::Instance(); }

TestLevelController* LevelTest::level() { return dynamic_cast<TestLevelController*>(LevelController::Instance()); }

ItemOptionUI* LevelTest::option(int index) {
  auto* o = Find("options/ItemOptionUI" + std::to_string(index));
  return o ? o->GetComponent<ItemOptionUI>() : nullptr;
}

engine::GameObject* LevelTest::Find(const std::string& path) {
  auto found = world->FindByPath(path);
  if (found.size() != 1) {
    ADD_FAILURE() << "\"" << path << "\" matches " << found.size() << " active objects";
    return nullptr;
  }
  return found.front();
}

void LevelTest::Tap(engine::GameObject* object) {
  if (!object) return;
  auto& input = world->Service<engine::Input>();
  const engine::Vec2 px = engine::ScreenCenterOf(*object);
  input.PointerDown(px);
  Frames(1);
  input.PointerUp(px);
  Frames(1);
}

std::vector<engine::Json> LevelTest::Events(std::string_view kind, const engine::Json& fields) const {
  std::vector<engine::Json> out;
  for (const auto& e : world->trace().Of(kind)) {
    bool match = true;
    for (const auto& [k, v] : fields.items())
      if (!e.contains(k) || e[k] != v) match = false;
    if (match) out.push_back(e);
  }
  return out;
}

std::optional<double> LevelTest::TimeOf(std::string_view kind, const engine::Json& fields, double since) const {
  for (const auto& e : Events(kind, fields))
    if (e["t"].get<double>() >= since - 1e-9) return e["t"].get<double>();
  return std::nullopt;
}

double LevelTest::Now() const { return world->time().unscaledTime(); }

int LevelTest::Pref(const std::string& key) const { return Prefs().GetInt(key); }
void LevelTest::SetPref(const std::string& key, int value) { Prefs().SetInt(key, value); }

}  // namespace game::testing
