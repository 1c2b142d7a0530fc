#pragma once
// The headless game world the game's test fixtures stand on: the save database in a temporary
// folder, tweens, the UI services, silent clips and the asset catalogue over the real assets,
// with the engine's, the frame's and the level's components registered. A fixture adds what its
// scenes need with the Make* calls in its constructor (the boot scene's sound and music players,
// the ad stand-ins, the persistent UI root), and the tests drive the world with the helpers below.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_catalogue.h"
#include "engine/audio/clip_library.h"
#include "engine/core/math.h"
#include "engine/core/trace.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world_fixture.h"

namespace game {
class MusicController;
class ShareUIController;
class SoundController;
}  // namespace game

namespace game::testing {

// What differs between the fixtures' worlds.
struct GameWorldOptions {
  // Reads a mirror of the assets folder (links to its files), so that WritePrefab may add to it.
  bool writablePrefabs = false;
  // The skeleton and animator catalogues, for prefabs that play skeletons.
  bool animation = true;
  bool physics = false;
};

class GameWorldTest : public engine::testing::WorldTest {
 protected:
  // Builds the services and the catalogue, with sound and music on as on a first launch.
  explicit GameWorldTest(const GameWorldOptions& options);
  ~GameWorldTest() override;

  // Silent clips of these names and length into the clip library.
  void AddSilentClips(std::initializer_list<std::string_view> names, double seconds = 0.1);
  // The boot scene's sound player, kept across scenes; the fixture gives it the clips it plays.
  SoundController* MakeSoundPlayer();
  // The boot scene's music player, with the home, game and mini-game music of the clip library.
  MusicController* MakeMusicPlayer();
  // The stand-ins for the ads and the MREC banner, kept across scenes.
  void MakeAdStandIns();
  // The persistent UI root with the scene switcher: `addPopups` puts the fixture's popups under
  // it, then the transition (closing and opening in a second each) goes on top of them.
  ShareUIController* MakeShareUI(
      const std::function<void(engine::GameObject& root, ShareUIController& ui)>& addPopups = {});
  template <class T>
  T* MakePersistent(const std::string& name) {
    auto* o = world->CreateObject(name);
    auto* c = o->AddComponent<T>();
    world->DontDestroyOnLoad(o);
    return c;
  }

  // Writes a prefab into the mirror (prefabs/<name>.json); needs writablePrefabs.
  void WritePrefab(const std::string& name, const std::string& json);
  // Switches to a scene at once (no transition) and runs one frame.
  void LoadScene(const std::string& name);

  // The one active object at this path (a test failure and null otherwise).
  engine::GameObject* Find(const std::string& path) const;
  template <class T>
  T* Get(const std::string& path) const {
    engine::GameObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // Pointer input, through Input and the event system, a frame for each: a click on the object's
  // rectangle, a press, a move, a release where the pointer is.
  void Tap(const engine::GameObject* object);
  void Tap(const std::string& path) { Tap(Find(path)); }
  void Press(engine::Vec2 screenPx);
  void MoveTo(engine::Vec2 screenPx);
  void Release();

  // Recorded trace events of one kind whose fields include these values.
  std::vector<engine::Json> Events(std::string_view kind, const engine::Json& fields = engine::Json::object()) const;
  int Count(std::string_view kind, const engine::Json& fields = engine::Json::object()) const {
    return static_cast<int>(Events(kind, fields).size());
  }
  // Real seconds of the first matching event at or after `since` (nullopt when none).
  std::optional<double> TimeOf(std::string_view kind, const engine::Json& fields = engine::Json::object(),
                               double since = 0.0) const;
  double Now() const;
  int Pref(const std::string& key) const;
  void SetPref(const std::string& key, int value);

 private:
  engine::testing::TempDir saveFolder_;
  std::optional<engine::testing::TempDir> mirrorFolder_;

 protected:
  std::filesystem::path saveDir;
  // Empty unless writablePrefabs.
  std::filesystem::path mirror;
  engine::AssetCatalogue* assets = nullptr;
  engine::ClipLibrary* clips = nullptr;
};

}  // namespace game::testing
