/*
 * Builds a headless game world for each test and gives the test ways to fill it, drive it and read
 * back what happened. The constructor sets up the services and an asset catalogue over either the
 * real assets or a linked mirror of them; the Make* calls then add the objects that scenes expect
 * to find. Input helpers feed the pointer and step a frame, so their effects can be checked on
 * return. Checks read the world's trace through Events, which Count and TimeOf build on. Static
 * flags outlive a world, so they are reset at both ends.
 */
#include "tests/support/game_world.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "ads/AdsManager.h"
#include "ads/MrecBannerController.h"
#include "engine/anim/json_reader.h"
#include "engine/anim/register.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/anim/skeleton_view.h"
#include "engine/assets/builtin.h"
#include "engine/audio/audio_source.h"
#include "engine/device/input.h"
#include "engine/physics/physics_world.h"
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
#include "level/Register.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// The real assets, linked folder by folder, with prefabs/ linked file by file so that tests can
// add to it.
void Mirror(const fs::path& from, const fs::path& to, bool fileByFile) {
  // At the top level only `prefabs` becomes a real folder, and any other folder is a single link.
  // Below `prefabs` the flag is true, so subfolders are real too and only files are links. Were
  // `prefabs` itself a link, a file added to it would land in the real assets.
  for (const auto& entry : fs::directory_iterator(from)) {
    const auto target = to / entry.path().filename();
    if (entry.is_directory() && (fileByFile || entry.path().filename() == "prefabs")) {
      fs::create_directories(target);
      Mirror(entry.path(), target, true);
    } else {
      // The link stores the path as given, and a relative one would be resolved from the mirror's
      // folder, so `from` has to be absolute.
      fs::create_symlink(entry.path(), target);
    }
  }
}

// The transition's two animations, on a one-bone skeleton.
constexpr const char* kTransitionSkeleton = R"({
  "name": "TestTransition",
  "bones": [{"name": "root"}],
  "animations": {"close": {"duration": 1.0}, "open": {"duration": 1.0}}
})";

// The frame's flags are statics: no test may see another's.
void ResetFlags() {
  UtilsMain::loadLevelEnd = false;
  UtilsMain::isPlayingMinigame = false;
}

}  // namespace

// `saveDir` can copy the path from `saveFolder_` because the header declares `saveFolder_` first;
// members are initialised in declaration order.
GameWorldTest::GameWorldTest(const GameWorldOptions& options) : saveDir(saveFolder_.path()) {
  ResetFlags();
  fs::path data = engine::DefaultAssetsFolder();
  if (options.writablePrefabs) {
    mirrorFolder_.emplace();
    mirror = mirrorFolder_->path();
    Mirror(data, mirror, false);
    // From here on both the animation catalogues and the asset catalogue read through the mirror,
    // so a prefab written there is found beside the linked ones.
    data = mirror;
  }

  world->AddService<engine::SaveDatabase>(saveDir).Attach(*world);
  engine::TweenSystem::Of(*world);
  engine::AddUiServices(*world);
  if (options.physics) engine::PhysicsWorld::Of(*world);
  // Starts empty. The catalogue gets this same library below, so clips that a fixture adds later
  // go into the one it holds.
  clips = &world->AddService<engine::ClipLibrary>();
  if (options.animation) engine::AddAnimCatalogues(*world, data);
  assets = &world->AddService<engine::AssetCatalogue>(*world, data);
  engine::RegisterEngineComponents(assets->components());
  RegisterFrameComponents(assets->components());
  RegisterLevelComponents(assets->components());
  assets->ProvideToFields(clips);

  Prefs().SetInt(KeyController::SOUND, 1);
  Prefs().SetInt(KeyController::MUSIC, 1);
}

GameWorldTest::~GameWorldTest() {
  // The world goes before its save folder (the temporary folders go with the members).
  world.reset();
  // After the world is gone, so that flags set while its objects are torn down are cleared as
  // well.
  ResetFlags();
}

void GameWorldTest::AddSilentClips(std::initializer_list<std::string_view> names, double seconds) {
  // Rounded, so that a product a hair under a whole number doesn't lose a frame. The buffer takes
  // two samples per frame: at a rate of 44100, 0.1 s would be 4410 frames and 8820 samples.
  const auto frames = static_cast<std::size_t>(std::lround(seconds * engine::AudioClip::kSampleRate));
  for (std::string_view name : names)
    clips->Add(std::make_shared<const engine::AudioClip>(std::string(name), std::vector<std::int16_t>(frames * 2, 0)));
}

SoundController* GameWorldTest::MakeSoundPlayer() {
  auto* o = world->CreateObject("SoundController");
  // The source goes on before the controller, so it is already there when the controller is added.
  o->AddComponent<engine::AudioSource>();
  auto* sound = o->AddComponent<SoundController>();
  world->DontDestroyOnLoad(o);
  return sound;
}

MusicController* GameWorldTest::MakeMusicPlayer() {
  auto* o = world->CreateObject("MusicController");
  o->AddComponent<engine::AudioSource>()->SetLoop(true);
  auto* music = o->AddComponent<MusicController>();
  // The clips are looked up once, here, so AddSilentClips must have added these names before this
  // call.
  music->musicHome = clips->Find("musicHome");
  music->musicGame = clips->Find("musicGame");
  music->musicMiniGame = clips->Find("musicMiniGame");
  return music;
}

void GameWorldTest::MakeAdStandIns() {
  MakePersistent<AdsManager>("AdsManager");
  MakePersistent<MrecBannerController>("MrecBannerController");
}

ShareUIController* GameWorldTest::MakeShareUI(
    const std::function<void(engine::GameObject& root, ShareUIController& ui)>& addPopups) {
  // ShareUIController keeps its object across scenes by itself.
  auto* root = world->CreateObject("ShareUI");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>()->overrideSorting = true;
  auto* ui = root->AddComponent<ShareUIController>();
  root->AddComponent<ChangeSceneController>();
  // Popups are created before the transition, which makes it the later child of the root and so
  // places it over them.
  if (addPopups) addPopups(*root, *ui);

  auto* transitionRoot = world->CreateObject("TransitionScene", root);
  auto* transition = transitionRoot->AddComponent<TransitionScene>();
  auto* skin = world->CreateObject("transition", transitionRoot);
  // Made inactive before the view is added, so the skin stays hidden until something activates it.
  skin->SetActive(false);
  auto* view = skin->AddComponent<engine::SkeletonView>();
  // Parsed from the constant above, so this works in worlds built without the animation
  // catalogues.
  view->SetSkeletonData(std::make_shared<engine::SkeletonData>(
      engine::ParseSkeleton(engine::ParseJsonText(kTransitionSkeleton, "transition.json"), "transition.json")));
  transition->skeleton = view;
  ui->transitionScene = transition;
  return ui;
}

void GameWorldTest::WritePrefab(const std::string& name, const std::string& json) {
  // With an empty mirror the path below would be relative to the working directory.
  if (mirror.empty()) throw std::logic_error("WritePrefab needs a world with writablePrefabs");
  const auto path = mirror / "prefabs" / (name + ".json");
  // A name may hold folders, as in "minigames/RingHat", so the parent is created first.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << json;
}

void GameWorldTest::LoadScene(const std::string& name) {
  world->LoadSceneAsync(name);
  // The load is asynchronous; the frame lets the switch happen before the test goes on.
  Frames(1);
}

engine::GameObject* GameWorldTest::Find(const std::string& path) const {
  auto found = world->FindByPath(path);
  if (found.size() != 1) {
    // Doesn't stop the test: the caller carries on with null, which Tap and Get accept.
    ADD_FAILURE() << "\"" << path << "\" matches " << found.size() << " active objects";
    return nullptr;
  }
  return found.front();
}

void GameWorldTest::Tap(const engine::GameObject* object) {
  if (!object) return;
  auto& input = world->Service<engine::Input>();
  // Taken once, before the press, so the release lands on the same pixel even if the press moves
  // or destroys the object.
  const engine::Vec2 px = engine::ScreenCenterOf(*object);
  input.PointerDown(px);
  Frames(1);
  input.PointerUp(px);
  Frames(1);
}

void GameWorldTest::Press(engine::Vec2 px) {
  world->Service<engine::Input>().PointerDown(px);
  Frames(1);
}

void GameWorldTest::MoveTo(engine::Vec2 px) {
  world->Service<engine::Input>().PointerMove(px);
  Frames(1);
}

void GameWorldTest::Release() {
  auto& input = world->Service<engine::Input>();
  // Releases at the pointer's last position, so that letting go adds no movement to a drag.
  input.PointerUp(input.pointerPosition());
  Frames(1);
}

std::vector<engine::Json> GameWorldTest::Events(std::string_view kind, const engine::Json& fields) const {
  std::vector<engine::Json> out;
  // An event matches when it has every requested field with an equal value; its other fields are
  // ignored. An empty object therefore matches all events of the kind, and the results keep the
  // trace's order.
  for (const auto& e : world->trace().Of(kind)) {
    bool match = true;
    for (const auto& [k, v] : fields.items())
      if (!e.contains(k) || e[k] != v) match = false;
    if (match) out.push_back(e);
  }
  return out;
}

std::optional<double> GameWorldTest::TimeOf(std::string_view kind, const engine::Json& fields, double since) const {
  // The small margin keeps an event stamped at `since` itself from being dropped by rounding.
  for (const auto& e : Events(kind, fields))
    if (e["t"].get<double>() >= since - 1e-9) return e["t"].get<double>();
  return std::nullopt;
}

// Unscaled, so it keeps counting seconds whatever the time scale.
double GameWorldTest::Now() const { return world->time().unscaledTime(); }
int GameWorldTest::Pref(const std::string& key) const { return Prefs().GetInt(key); }
void GameWorldTest::SetPref(const std::string& key, int value) { Prefs().SetInt(key, value); }

}  // namespace game::testing
