/*
 * Turns scene files into scenes of the world and loads them. Registering only needs a name for
 * each file, so a broken one is still registered and its fault shows when the scene is loaded. A
 * load finishes within one step of the world and builds either all the roots or none of them.
 */
#include <gtest/gtest.h>

#include "engine/assets/scene_files.h"
#include "tests/engine/assets/assets_fixture.h"

namespace engine {
namespace {

using testing::AssetsTest;
using testing::Probe;
using AssetsScenes = AssetsTest;

TEST_F(AssetsScenes, SceneFilesBecomeWorldScenesBuiltFromTheirRoots) {
  WritePrefab("ui/Button", R"({"components": [{"type": "Probe", "count": 5}]})");
  Write("scenes/home.json", R"({"name": "Home", "roots": [
    {"name": "Canvas", "components": [{"type": "Probe", "target": "topBar/btnSetting"}],
     "children": [{"name": "topBar", "children": [{"prefab": "ui/Button", "name": "btnSetting"}]}]},
    {"name": "Controller", "components": [{"type": "Probe", "target": "."}]}
  ]})");
  Write("scenes/Loading.json", R"({"roots": []})");
  Write("scenes/notes.txt", "not a scene");
  // The order is that of the file names, where capitals sort before small letters: Loading.json
  // comes before home.json, even though Home would come first by scene name. The text file is left
  // out.
  EXPECT_EQ(RegisterSceneFiles(*world, *assets), (std::vector<std::string>{"Loading", "Home"}));
  EXPECT_TRUE(world->HasScene("Home"));
  EXPECT_TRUE(world->HasScene("Loading")) << "a file without a name goes by its stem";

  auto load = world->LoadSceneAsync("Home");
  world->Step();
  ASSERT_TRUE(load->isDone);
  EXPECT_FALSE(load->failed);
  Scene* home = world->activeScene();
  ASSERT_EQ(home->name(), "Home");
  ASSERT_EQ(home->roots().size(), 2u);
  GameObject* canvas = home->Root("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetComponent<Probe>()->target.Get(), canvas->Find("topBar/btnSetting"));
  EXPECT_EQ(canvas->Find("topBar/btnSetting")->GetComponent<Probe>()->count, 5);
  GameObject* controller = home->Root("Controller");
  EXPECT_EQ(controller->GetComponent<Probe>()->target.Get(), controller) << "each root is its own tree";
  EXPECT_EQ(world->FindByPath("topBar/btnSetting").size(), 1u);
  // The Probes are on Canvas, on the placed button and on Controller; each runs two hooks.
  EXPECT_EQ(journal->lines.size(), 6u) << "three creation and three enable hooks";
}

TEST_F(AssetsScenes, ABrokenSceneFailsItsLoadAndBuildsNothing) {
  // The good root is written first, so it would be left behind if roots were added to the scene
  // one at a time.
  Write("scenes/Game.json", R"({"name": "Game", "roots": [
    {"name": "Good", "components": [{"type": "Probe"}]},
    {"name": "Bad", "components": [{"type": "Probe", "target": "nowhere"}]}
  ]})");
  Write("scenes/Torn.json", R"({"name": "Torn", "roots": [)");
  // Started before registering, so that messages from registering and from loading are both
  // caught.
  log::Capture logs;
  EXPECT_EQ(RegisterSceneFiles(*world, *assets), (std::vector<std::string>{"Game", "Torn"}))
      << "a file too broken to read its name goes by its stem";

  for (const char* name : {"Game", "Torn"}) {
    SCOPED_TRACE(name);
    auto load = world->LoadSceneAsync(name);
    world->Step();
    EXPECT_TRUE(load->failed);
    // The failed scene still becomes the active one, only empty.
    EXPECT_EQ(world->activeSceneName(), name);
    EXPECT_TRUE(world->activeScene()->roots().empty()) << "not even the good root stays";
  }
  EXPECT_TRUE(journal->lines.empty());
  EXPECT_TRUE(logs.Contains("scenes/Game.json: at /roots/1/components/0/target: expected an existing object"));
  EXPECT_TRUE(logs.Contains("well-formed JSON"));
}

}  // namespace
}  // namespace engine
