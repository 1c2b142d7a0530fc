/*
 * Builds a world without a window, puts one level prefab in it and turns test calls into pointer
 * input and stepped frames. The constructor prepares services, clips and component types, because
 * Load needs them when it instantiates a prefab. After that a test presses, moves and releases,
 * each call stepping the world, and reads the results back from the world's trace. Load empties
 * that trace, so events and times belong to the current level. PlayStep chains all of this into
 * one table-driven case.
 */
#include "tests/characters/character_fixture.h"

#include <unistd.h>

#include <cmath>
#include <fstream>

#include "characters/Register.h"
#include "engine/anim/register.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/assets/builtin.h"
#include "engine/assets/json_file.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/device/input.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/save_database.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_services.h"
#include "engine/ui/ui_space.h"
#include "frame/KeyController.h"
#include "frame/Register.h"
#include "frame/SoundController.h"
#include "frame/Stores.h"
#include "frame/UtilsMain.h"
#include "level/Register.h"
#include "minigames/Register.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Must run inside a test, since GoogleTest has no current test info otherwise. The process id
// keeps test processes running side by side out of each other's folders.
fs::path TempFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid());
  // Parameterised and typed tests have slashes in their names, which would otherwise become nested
  // folders.
  for (char& c : leaf)
    if (c == '/') c = '_';
  auto path = fs::temp_directory_path() / ("mendables-characters-" + leaf);
  fs::remove_all(path);
  fs::create_directories(path);
  return path;
}

}  // namespace

CharacterTest::CharacterTest() {
  // This flag is static and outlives the world, so it is cleared here, in the destructor and
  // between levels.
  UtilsMain::isPlayingMinigame = false;
  saveDir_ = TempFolder();
  world->AddService<engine::SaveDatabase>(saveDir_).Attach(*world);
  engine::TweenSystem::Of(*world);
  engine::AddUiServices(*world);
  engine::PhysicsWorld::Of(*world);
  world->AddService<engine::AudioDevice>(*world, engine::AudioDevice::Output::Silent);

  // Every effect of the sound bank, silent and a second long, so that the levels' clip names
  // resolve without rendering anything.
  clips = &world->AddService<engine::ClipLibrary>();
  const auto assetsFolder = engine::DefaultAssetsFolder();
  const auto bank = engine::ReadJsonFile(assetsFolder / "sound" / "bank.json");
  for (const auto& [name, recipe] : bank->at("effects").items())
    clips->Add(std::make_shared<const engine::AudioClip>(
        name, std::vector<std::int16_t>(static_cast<std::size_t>(engine::AudioClip::kSampleRate) * 2, 0)));

  // The component types have to be registered before the first Load. A derived fixture with
  // further types adds them in its own constructor, as PinkiTools does.
  engine::AddAnimCatalogues(*world, assetsFolder);
  auto& assets = world->AddService<engine::AssetCatalogue>(*world, assetsFolder);
  engine::RegisterEngineComponents(assets.components());
  engine::ProvideEngineLookups(assets);
  RegisterFrameComponents(assets.components());
  RegisterLevelComponents(assets.components());
  RegisterCharacterComponents(assets.components());
  RegisterMinigameComponents(assets.components());

  // Set before the SoundController exists, so the value is already 1 whenever that component first
  // reads it.
  Prefs().SetInt(KeyController::SOUND, 1);
  auto* player = world->CreateObject("SoundController");
  player->AddComponent<engine::AudioSource>();
  auto* sound = player->AddComponent<SoundController>();
  sound->btnStep = clips->Find("btnStep");
  sound->stepComplete = clips->Find("stepComplete");
  sound->claw = clips->Find("claw");

  canvas = world->CreateObject("LevelCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
}

CharacterTest::~CharacterTest() {
  // The world goes first because its save database was opened on the folder removed below. The
  // error_code overload keeps a failed removal from throwing out of the destructor.
  world.reset();
  UtilsMain::isPlayingMinigame = false;
  std::error_code ec;
  fs::remove_all(saveDir_, ec);
}

// References obtained from an earlier level must not be used after this call, because that level
// is destroyed.
engine::GameObject& CharacterTest::Load(const std::string& name) {
  // One level at a time, as in the level scene.
  if (level) {
    world->Destroy(level);
    world->Step();
    UtilsMain::isPlayingMinigame = false;
  }
  level = world->Service<engine::AssetCatalogue>().Instantiate(name, canvas);
  world->Step();
  // Drops what instantiation and the first frame recorded, so tests see only what they caused
  // themselves.
  world->trace().ClearRecorded();
  return *level;
}

engine::GameObject& CharacterTest::Find(const std::string& path) const {
  engine::GameObject* o = level ? level->Find(path) : nullptr;
  if (!o) throw std::logic_error("no object " + path + " in the level");
  return *o;
}

LevelController& CharacterTest::controller() const {
  auto* c = level ? level->GetComponent<LevelController>() : nullptr;
  if (!c) throw std::logic_error("the level has no controller");
  return *c;
}

void CharacterTest::Press(const engine::GameObject& object) {
  world->Service<engine::Input>().PointerDown(engine::ScreenCenterOf(object));
  world->Step();
}

// At 60 frames a second, 0.5 s gives 30 moves; a duration of zero still gives one. The last
// fraction is exactly 1, so the pointer ends on the target's centre. That centre is read once, so
// a target that moves meanwhile is not followed.
void CharacterTest::MoveTo(const engine::GameObject& target, double seconds) {
  auto& input = world->Service<engine::Input>();
  const engine::Vec2 from = input.pointerPosition();
  const engine::Vec2 to = engine::ScreenCenterOf(target);
  const int frames = std::max(1, static_cast<int>(std::lround(seconds * world->fps())));
  for (int i = 1; i <= frames; ++i) {
    input.PointerMove(engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    world->Step();
  }
}

// Each position is computed from the starting point, so rounding does not build up: 300 pixels in
// 0.3 s at 60 frames a second are 18 moves of about 16.7.
void CharacterTest::MoveBy(engine::Vec2 pixels, double seconds) {
  auto& input = world->Service<engine::Input>();
  const engine::Vec2 from = input.pointerPosition();
  const int frames = std::max(1, static_cast<int>(std::lround(seconds * world->fps())));
  for (int i = 1; i <= frames; ++i) {
    input.PointerMove(from + pixels * (static_cast<float>(i) / static_cast<float>(frames)));
    world->Step();
  }
}

void CharacterTest::Release() {
  auto& input = world->Service<engine::Input>();
  input.PointerUp(input.pointerPosition());
  world->Step();
}

void CharacterTest::Tap(const engine::GameObject& object) {
  Press(object);
  Release();
}

// Returns with the pointer still down, so the caller must Release.
void CharacterTest::DragOnto(const engine::GameObject& tool, const engine::GameObject& target) {
  Press(tool);
  MoveTo(target, 0.5);
}

std::vector<engine::Json> CharacterTest::Events(std::string_view kind, const engine::Json& fields, double since) const {
  return Matching(world->trace().Recorded(), kind, fields, since);
}

std::optional<double> CharacterTest::TimeOf(std::string_view kind, const engine::Json& fields, double since) const {
  return FirstTime(world->trace().Recorded(), kind, fields, since);
}

double CharacterTest::Now() const { return world->time().unscaledTime(); }

void CharacterTest::ExpectBeats(const std::vector<Beat>& beats, double start) const {
  // The qualified name is needed: inside the class, the plain name finds this member and hides the
  // free function.
  game::testing::ExpectBeats(world->trace().Recorded(), beats, start);
}

void CharacterTest::PlayStep(const std::string& levelName, const StepCase& c) {
  SCOPED_TRACE(c.name);
  Load(levelName);
  // Stores the step before the one under test: a case that completes 3 starts from 2.
  SetPref(KeyController::CURRENT_STEP, c.completes > 0 ? c.completes - 1 : 0);
  LevelController& lv = controller();
  switch (c.doStep) {
    case 1: lv.DoStep1(); break;
    case 2: lv.DoStep2(); break;
    case 3: lv.DoStep3(); break;
    case 4: lv.DoStep4(); break;
    case 5: lv.DoStep5(); break;
    default: FAIL() << "no step " << c.doStep;
  }
  for (const auto& path : c.show) Find(path).SetActive(true);
  world->Step();
  // Removes the setup's own events, so the preference write above cannot count as a completion.
  world->trace().ClearRecorded();

  engine::GameObject& tool = Find(c.tool);
  const std::vector<Beat> beats = StepBeats(c.sequence, PrefabClips(levelName));
  ASSERT_FALSE(beats.empty());
  DragOnto(tool, Find(c.target));
  // Read before the release, so the touch must happen during the drag. This time is the zero point
  // for the beats.
  const auto contact = TimeOf(beats.front().kind, beats.front().fields);
  ASSERT_TRUE(contact) << "the tool never touched " << c.target;
  // The tool vanishes at once but stays active, so its sequence goes on.
  EXPECT_EQ(tool.localScale(), (engine::Vec2{0.0f, 0.0f}));
  Release();
  double last = 0.0;
  for (const Beat& b : beats) last = std::max(last, b.at);
  // Half a second past the latest beat leaves room for late events: a last beat at 6.7 s means
  // running 7.2 s.
  world->RunFor(last + 0.5);

  ExpectBeats(beats, *contact);
  const auto steps = Events("pref", {{"key", KeyController::CURRENT_STEP}});
  if (c.completes > 0) {
    ASSERT_EQ(steps.size(), 1u) << "the step completes exactly once";
    EXPECT_EQ(steps.front()["value"], c.completes);
  } else {
    EXPECT_TRUE(steps.empty()) << "the step stays open";
  }
  if (!c.group.empty()) {
    // A completed step must hide its group, while one left open (completes 0) must keep it up, as
    // with the drops and then the syringe in Creamy's step5.
    EXPECT_EQ(Find(c.group).activeSelf(), c.completes == 0) << c.group;
  }
  // An expected mix of 0.0 is checked like any other value; only an empty optional skips the
  // check.
  if (c.mixAfter && lv.skeleton) {
    EXPECT_FLOAT_EQ(lv.skeleton->defaultMix, *c.mixAfter);
  }
}

int CharacterTest::Pref(const std::string& key) const { return Prefs().GetInt(key); }
void CharacterTest::SetPref(const std::string& key, int value) { Prefs().SetInt(key, value); }

}  // namespace game::testing
