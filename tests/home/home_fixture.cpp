#include "tests/home/home_fixture.h"

#include <unistd.h>

#include <filesystem>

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
#include "frame/MusicController.h"
#include "frame/Register.h"
#include "frame/ShareUIController.h"
#include "frame/SoundController.h"
#include "frame/Stores.h"
#include "frame/TransitionScene.h"
#include "frame/UtilsMain.h"
#include "level/HomeController.h"
#include "level/HomeRegister.h"
#include "level/ItemLevelUI.h"
#include "level/LosePopup.h"
#include "level/PopupsGameController.h"
#include "level/Register.h"
#include "level/SettingPopup.h"
#include "level/WinPopup.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

fs::path SaveFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid());
  for (char& c : leaf)
    if (c == '/') c = '_';
  auto path = fs::temp_directory_path() / ("mendables-home-" + leaf);
  fs::remove_all(path);
  fs::create_directories(path);
  return path;
}

const char* const kClips[] = {"btnNormal", "btnConfirm", "btnClose",  "normalPopup",  "winPopup",
                              "losePopup", "musicHome",  "musicGame", "musicMiniGame"};

constexpr const char* kTransitionSkeleton = R"({
  "name": "TestTransition",
  "bones": [{"name": "root"}],
  "animations": {"close": {"duration": 1.0}, "open": {"duration": 1.0}}
})";

template <class T>
T* Persistent(engine::World& world, const std::string& name, engine::GameObject* parent = nullptr) {
  auto* o = world.CreateObject(name, parent);
  auto* c = o->AddComponent<T>();
  if (!parent) world.DontDestroyOnLoad(o);
  return c;
}

}  // namespace

void CountingLevel::Start() { StartSequence("IE_Count", IE_Count()); }

engine::Task CountingLevel::IE_Count() {
  while (true) {
    co_await engine::Wait(1.0);
    ++seconds;
  }
}

HomeTest::HomeTest() {
  UtilsMain::loadLevelEnd = false;
  UtilsMain::isPlayingMinigame = false;
  saveDir = SaveFolder();
  world->AddService<engine::SaveDatabase>(saveDir).Attach(*world);
  engine::TweenSystem::Of(*world);
  engine::AddUiServices(*world);
  clips = &world->AddService<engine::ClipLibrary>();
  for (const char* name : kClips)
    clips->Add(std::make_shared<const engine::AudioClip>(name, std::vector<std::int16_t>(4410 * 2, 0)));
  const fs::path data = engine::DefaultAssetsFolder();
  engine::AddAnimCatalogues(*world, data);
  assets = &world->AddService<engine::AssetCatalogue>(*world, data);
  engine::RegisterEngineComponents(assets->components());
  RegisterFrameComponents(assets->components());
  RegisterLevelComponents(assets->components());
  RegisterHomeComponents(assets->components());
  assets->ProvideToFields(clips);

  // What the boot scene leaves: the first launch's defaults and the persistent objects.
  Prefs().SetInt("sound", 1);
  Prefs().SetInt("music", 1);
  Prefs().SetInt("vibrate", 1);
  {
    auto* o = world->CreateObject("SoundController");
    o->AddComponent<engine::AudioSource>();
    auto* sound = o->AddComponent<SoundController>();
    sound->btnNormal = clips->Find("btnNormal");
    sound->btnConfirm = clips->Find("btnConfirm");
    sound->normalPopup = clips->Find("normalPopup");
    sound->winPopup = clips->Find("winPopup");
    sound->losePopup = clips->Find("losePopup");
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
  {
    auto* root = world->CreateObject("ShareUI");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->overrideSorting = true;
    auto* share = root->AddComponent<ShareUIController>();
    root->AddComponent<ChangeSceneController>();
    world->DontDestroyOnLoad(root);
    auto* setting = world->Instantiate(assets->Build("popups/SettingPopup"), root);
    share->settingPopup = setting->GetComponent<SettingPopup>();
    auto* fake = world->CreateObject("LoadingFake", root);
    fake->SetActive(false);
    share->loadingFake = fake->AddComponent<ShowHidable>();
    auto* adBreak = world->CreateObject("FakePopup", root);
    adBreak->SetActive(false);
    share->fakePopup = adBreak;
    auto* offline = world->CreateObject("PanelNoInternet", root);
    offline->SetActive(false);
    share->panelNoInternet = offline;
    auto* transitionRoot = world->CreateObject("TransitionScene", root);
    auto* transition = transitionRoot->AddComponent<TransitionScene>();
    auto* skin = world->CreateObject("transition", transitionRoot);
    skin->SetActive(false);
    auto* view = skin->AddComponent<engine::SkeletonView>();
    view->SetSkeletonData(std::make_shared<engine::SkeletonData>(
        engine::ParseSkeleton(engine::ParseJsonText(kTransitionSkeleton, "transition.json"), "transition.json")));
    transition->skeleton = view;
    share->transitionScene = transition;
  }

  world->RegisterScene("Home", [this](engine::World& w, engine::Scene& s) {
    for (auto& root : assets->BuildScene(assets->root() / "scenes" / "Home.json")) w.AddRoot(std::move(root), s);
  });
  // The level scene as the setting popup sees it: a level whose sequence runs in game time, and
  // the win and lose popups.
  world->RegisterScene("Game", [](engine::World& w, engine::Scene& s) {
    auto tree = std::make_unique<engine::GameObject>("GameRoot");
    tree->CreateChild("Level")->AddComponent<CountingLevel>();
    auto* popups = tree->CreateChild("PopupsGameController")->AddComponent<PopupsGameController>();
    auto* win = tree->CreateChild("WinPopup");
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

HomeTest::~HomeTest() {
  world.reset();
  UtilsMain::loadLevelEnd = false;
  UtilsMain::isPlayingMinigame = false;
  std::error_code ec;
  fs::remove_all(saveDir, ec);
}

void HomeTest::EnterHome(bool tutorial) {
  SetPref("show_tut_home", tutorial ? 0 : 1);
  LoadScene("Home");
  Frames(1);  // the scene's components have started
}

void HomeTest::LoadScene(const std::string& name) {
  world->LoadSceneAsync(name);
  Frames(1);
}

HomeController& HomeTest::home() {
  auto* h = HomeController::Instance();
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

engine::GameObject* HomeTest::Find(const std::string& path) {
  auto found = world->FindByPath(path);
  if (found.size() != 1) {
    ADD_FAILURE() << "\"" << path << "\" matches " << found.size() << " active objects";
    return nullptr;
  }
  return found.front();
}

void HomeTest::Tap(engine::GameObject* object) {
  if (!object) return;
  auto& input = world->Service<engine::Input>();
  const engine::Vec2 px = engine::ScreenCenterOf(*object);
  input.PointerDown(px);
  Frames(1);
  input.PointerUp(px);
  Frames(1);
}

void HomeTest::Drag(const std::string& path, float dy, int frames) {
  auto* object = Find(path);
  if (!object) return;
  auto& input = world->Service<engine::Input>();
  const engine::Vec2 from = engine::ScreenCenterOf(*object);
  // Canvas units to screen pixels, y up in both.
  const engine::Vec2 to =
      engine::CanvasPointToScreen(world.get(), engine::ScreenToCanvasPoint(world.get(), from) + engine::Vec2{0, dy});
  input.PointerDown(from);
  Frames(1);
  for (int i = 1; i <= frames; ++i) {
    input.PointerMove(engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    Frames(1);
  }
  input.PointerUp(to);
  Frames(1);
}

std::vector<engine::Json> HomeTest::Events(std::string_view kind, const engine::Json& fields) const {
  std::vector<engine::Json> out;
  for (const auto& e : world->trace().Of(kind)) {
    bool match = true;
    for (const auto& [k, v] : fields.items())
      if (!e.contains(k) || e[k] != v) match = false;
    if (match) out.push_back(e);
  }
  return out;
}

std::optional<double> HomeTest::TimeOf(std::string_view kind, const engine::Json& fields) const {
  auto found = Events(kind, fields);
  if (found.empty()) return std::nullopt;
  return found.front()["t"].get<double>();
}

double HomeTest::Now() const { return world->time().unscaledTime(); }
int HomeTest::Pref(const std::string& key) const { return Prefs().GetInt(key); }
void HomeTest::SetPref(const std::string& key, int value) { Prefs().SetInt(key, value); }

}  // namespace game::testing
