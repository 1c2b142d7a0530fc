#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/anim/skeleton_catalogue.h"
#include "engine/anim/skeleton_view.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/assets/json_file.h"
#include "tests/characters/character_fixture.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

struct AnimUse {
  const char* skeleton;
  const char* name;
  double atLeast;  // the wait that follows it in its sequence; loops just need a length
};

constexpr double kLoop = 0.5;

// Every animation the level controller base and the two levels play, with the time its
// sequence gives it before the next one starts.
constexpr AnimUse kUses[] = {
    {"Dragon", "crane1", 1.3},    {"Dragon", "idle2", kLoop},   {"Dragon", "crane2", 1.3},
    {"Dragon", "idle1", kLoop},   {"Dragon", "crane3", 3.0},    {"Dragon", "final", 1.0},
    {"Dragon", "idle_2", 1.5},    {"Dragon", "idle_2a", kLoop}, {"Dragon", "idle_3", 6.7},
    {"Dragon", "idle_3a", kLoop}, {"Dragon", "idle_4", 6.7},    {"Dragon", "idle_4a", kLoop},
    {"Dragon", "idle_5", 1.4},    {"Dragon", "idle_5a", 2.3},   {"Dragon", "idle_5b", 0.7},
    {"Dragon", "idle_5c", kLoop}, {"Dragon", "idle_6", 2.3},    {"Dragon", "idle_6a", kLoop},
    {"Creamy", "crane1", 2.0},    {"Creamy", "idle2", kLoop},   {"Creamy", "crane2", 1.3},
    {"Creamy", "idle1", kLoop},   {"Creamy", "crane3", 3.0},    {"Creamy", "final", 1.0},
    {"Creamy", "idle_2", 8.0},    {"Creamy", "idle_2a", kLoop}, {"Creamy", "idle_3a", kLoop},
    {"Creamy", "idle_4", 2.7},    {"Creamy", "idle_4a", kLoop}, {"Creamy", "idle_5", 1.7},
    {"Creamy", "idle_6b", kLoop}, {"Creamy", "idle_6", 0.1},    {"Creamy", "idle_7", 2.3},
    {"Creamy", "idle_7a", kLoop}, {"Creamy", "idle_8", 4.2},    {"Creamy", "idle_8a", kLoop},
};

TEST(CharacterContent, EveryAnimationTheLevelsPlayLastsItsWait) {
  engine::SkeletonCatalogue skeletons(engine::DefaultAssetsFolder());
  for (const AnimUse& use : kUses) {
    const auto data = skeletons.Load(use.skeleton);
    const engine::Animation* a = data->FindAnimation(use.name);
    ASSERT_NE(a, nullptr) << use.skeleton << " has no " << use.name;
    EXPECT_GE(a->duration + 1e-6, use.atLeast) << use.skeleton << " " << use.name;
  }
}

// Each sprite the levels' prefabs and skeletons name is an SVG of the art folder.
TEST(CharacterContent, EverySpriteTheLevelsNameExists) {
  const fs::path assets = engine::DefaultAssetsFolder();
  std::set<std::string> sprites;
  std::function<void(const engine::Json&)> collect = [&](const engine::Json& j) {
    if (j.is_object()) {
      for (const auto& [key, value] : j.items()) {
        if (key == "sprite" && value.is_string() && !value.get<std::string>().empty())
          sprites.insert(value.get<std::string>());
        collect(value);
      }
    } else if (j.is_array()) {
      for (const auto& v : j) collect(v);
    }
  };
  for (const char* file :
       {"prefabs/Dragon.json", "prefabs/Creamy.json", "skeletons/Dragon.json", "skeletons/Creamy.json"})
    collect(*engine::ReadJsonFile(assets / file));
  ASSERT_GT(sprites.size(), 20u);
  for (const auto& s : sprites) EXPECT_TRUE(fs::exists(assets / "art" / (s + ".svg"))) << s;
}

using CharacterPoses = CharacterTest;

// The popups load "<character>_Win" and "_Lose" from the poses folder; each is its character
// playing a pose of its own.
TEST_F(CharacterPoses, EveryPoseBuildsAndPlays) {
  auto& assets = world->Service<engine::AssetCatalogue>();
  for (const char* pose : {"Dragon_Win", "Dragon_Lose", "Creamy_Win", "Creamy_Lose"}) {
    engine::GameObject* o = assets.Instantiate(std::string("poses/") + pose, canvas);
    ASSERT_NE(o, nullptr) << pose;
    EXPECT_EQ(o->name(), pose);
    auto* view = o->GetComponent<engine::SkeletonView>();
    ASSERT_NE(view, nullptr) << pose;
    EXPECT_FALSE(view->CurrentAnimation(0).empty()) << pose;
  }
}

}  // namespace
}  // namespace game::testing
