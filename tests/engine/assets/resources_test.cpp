/*
 * Checks how a resource path finds its sprite or prefab through resources.json, and what happens
 * when the path, the mapping or the target file is wrong. A lookup tries an exact entry, then the
 * longest matching pattern, then a file of that very name. Loading and instantiating build on that
 * lookup and differ in how they fail: an unknown path gives an empty result, while a broken file
 * or a missing target throws. The last test covers the cache of parsed files.
 */
#include <gtest/gtest.h>

#include "tests/engine/assets/assets_fixture.h"

namespace engine {
namespace {

using testing::AssetsTest;
using testing::Probe;
using AssetsResources = AssetsTest;

// The star stands for the rest of the path, slashes included, and is carried over to the target:
// "Sprites/Other/x" leaves "Other/x", which becomes "misc/Other/x".
constexpr const char* kMapping = R"({
  "Sprites/IconSound/0/*": {"sprite": "musicmix/icons/*"},
  "Sprites/*":             {"sprite": "misc/*"},
  "Sprites/IconSound/0/Special": {"sprite": "musicmix/special"},
  "CharMusicMix/*":        {"prefab": "musicmix/performers/*"},
  "Services":              {"prefab": "Services"}
})";

TEST_F(AssetsResources, PathsMapToSpritesAndPrefabs) {
  Write("resources.json", kMapping);
  Write("prefabs/Loose.json", "{}");
  Write("art/ui/coin.svg", "<svg/>");
  using K = Resource::Kind;
  // Dragon fits both sprite patterns, and the shorter one would give "misc/IconSound/0/Dragon".
  // "../resources" must find nothing, although resources.json does lie one level above the prefabs
  // folder.
  const struct {
    const char* path;
    std::optional<Resource> want;
  } cases[] = {
      {"Sprites/IconSound/0/Dragon", Resource{K::Sprite, "musicmix/icons/Dragon"}},
      {"Sprites/IconSound/0/Special", Resource{K::Sprite, "musicmix/special"}},  // exact beats a pattern
      {"Sprites/Other/x", Resource{K::Sprite, "misc/Other/x"}},                  // the longest pattern wins
      {"CharMusicMix/Jelly", Resource{K::Prefab, "musicmix/performers/Jelly"}},
      {"Services", Resource{K::Prefab, "Services"}},
      {"Loose", Resource{K::Prefab, "Loose"}},      // no entry: a prefab of that very name
      {"ui/coin", Resource{K::Sprite, "ui/coin"}},  // or a sprite file
      {"Nothing/here", std::nullopt},
      {"../resources", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(assets->FindResource(c.path), c.want);
  }
  // The mapping alone decides here, as the test writes no file for this sprite.
  EXPECT_EQ(assets->LoadSprite("Sprites/IconSound/0/Dragon"), "musicmix/icons/Dragon");
  EXPECT_EQ(assets->LoadSprite("CharMusicMix/Jelly"), std::nullopt) << "a prefab is not a sprite";
  EXPECT_EQ(assets->LoadPrefab("CharMusicMix/Jelly"), "musicmix/performers/Jelly");
  EXPECT_EQ(assets->LoadPrefab("Sprites/IconSound/0/Dragon"), std::nullopt);
}

TEST_F(AssetsResources, APrefabAtAResourcePathIsInstantiatedUnderItsParent) {
  Write("resources.json", kMapping);
  WritePrefab("musicmix/performers/Jelly", R"({"components": [{"type": "Probe", "count": 3}]})");
  GameObject* stage = Make("haveSoundObj");
  GameObject* jelly = assets->InstantiateResource("CharMusicMix/Jelly", stage);
  ASSERT_NE(jelly, nullptr);
  EXPECT_EQ(jelly->parent(), stage);
  EXPECT_EQ(jelly->name(), "Jelly");
  EXPECT_EQ(jelly->GetComponent<Probe>()->count, 3);
  EXPECT_EQ(assets->InstantiateResource("Nobody", stage), nullptr) << "a path that names nothing";
  EXPECT_THROW(assets->InstantiateResource("CharMusicMix/Nobody", stage), DataError)
      << "mapped to a prefab whose file is missing";
  // Only Jelly is there: neither the unknown path nor the throwing one left an object behind.
  EXPECT_EQ(stage->childCount(), 1u);
}

TEST_F(AssetsResources, ABrokenMappingFileIsADataError) {
  Write("resources.json", R"({"Sprites/*": {"sprite": 3}})");
  try {
    // The fault shows when a path is looked up, not when the file is written, so the lookup is
    // what has to throw.
    assets->FindResource("Sprites/x");
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), (root / "resources.json").string());
    EXPECT_EQ(e.jsonPath(), "/Sprites~1*") << "a '/' in a key is escaped as in any JSON pointer";
    EXPECT_NE(e.expected().find("{\"sprite\": NAME}"), std::string::npos);
  }
}

TEST_F(AssetsResources, UnloadingDropsParsedFilesAndTellsTheListeners) {
  WritePrefab("Pot", R"({"components": [{"type": "Probe", "count": 1}]})");
  EXPECT_EQ(assets->Build("Pot")->GetComponent<Probe>()->count, 1);
  // Changes the file behind the cache. The old count of 1 must hold until the unload below, and
  // the new 2 must appear after it.
  WritePrefab("Pot", R"({"components": [{"type": "Probe", "count": 2}]})");
  EXPECT_EQ(assets->Build("Pot")->GetComponent<Probe>()->count, 1) << "parsed once, then cached";

  int sprites = 0;
  int other = 0;
  assets->AddUnloadListener([&] { ++sprites; });
  // The id is what takes this listener out again; its counter staying at zero shows that the other
  // listener was not removed in its place.
  const int id = assets->AddUnloadListener([&] { ++other; });
  assets->RemoveUnloadListener(id);
  assets->UnloadUnusedAssets();
  EXPECT_EQ(sprites, 1);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(assets->Build("Pot")->GetComponent<Probe>()->count, 2);
}

}  // namespace
}  // namespace engine
