/*
 * Runs the asset catalogue with the engine's real component types instead of test ones. The tests
 * look the types up by name, lay out a shipped prefab, and read a field that needs a service of
 * the world. The types are registered before the first prefab is built, since a component type
 * that is not registered is an error.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_catalogue.h"
#include "engine/assets/builtin.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

using AssetsEngineTypes = testing::WorldTest;

TEST_F(AssetsEngineTypes, EveryModuleRegistersItsComponents) {
  ComponentRegistry registry;
  RegisterEngineComponents(registry);
  for (const char* name : {"Canvas", "RectTransform", "Image", "Text", "Button", "ScrollRect", "CanvasGroup",
                           "Rigidbody2D", "BoxCollider2D", "CircleCollider2D", "Animator", "SkeletonView",
                           "BoneFollower", "AudioSource", "ScratchSurface"})
    EXPECT_NE(registry.Find(name), nullptr) << name;
}

TEST_F(AssetsEngineTypes, TheShippedTestPrefabLaysOutItsBlocks) {
  // The source tree's own assets folder, through the engine's real component types.
  auto& assets = world->AddService<AssetCatalogue>(*world);
  RegisterEngineComponents(assets.components());
  GameObject* blocks = assets.Instantiate("test/ColourBlocks");
  ASSERT_NE(blocks, nullptr);
  // The centres are 300 apart and the blocks 200 wide, so red spans 140 to 340 and green starts at
  // 440.
  const struct {
    const char* name;
    Color color;
    float centreX;
  } cases[] = {{"red", {1, 0, 0, 1}, 240}, {"green", {0, 1, 0, 1}, 540}, {"blue", {0, 0, 1, 1}, 840}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* block = blocks->Find(c.name);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetComponent<Image>()->color, c.color);
    const CanvasRect r = block->GetComponent<RectTransform>()->canvasRect();
    EXPECT_NEAR(r.x + r.w / 2, c.centreX, 0.01);
    EXPECT_NEAR(r.y + r.h / 2, 960, 0.01);
    EXPECT_NEAR(r.w, 200, 0.01);
  }
}

TEST_F(AssetsEngineTypes, FieldReadersFindTheWorldsLookUpsAddedAfterTheCatalogue) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("mendables-assets-lookups-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "prefabs");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the catalogue reads the file.
  std::ofstream(folder / "prefabs" / "Speaker.json")
      << R"({"components": [{"type": "AudioSource", "clip": "btnNormal"}]})";
  auto& assets = world->AddService<AssetCatalogue>(*world, folder);
  RegisterEngineComponents(assets.components());
  ProvideEngineLookups(assets);
  EXPECT_THROW(assets.Build("Speaker"), DataError) << "no clip library yet";

  // Added after the lookups were provided and after a failed build. The second build works without
  // unloading, so the lookup must ask the world when the field is read and not remember an earlier
  // answer.
  auto& clips = world->AddService<ClipLibrary>();
  clips.Add(MakeClip("btnNormal", std::vector<float>(16, 0.0f)));
  auto speaker = assets.Build("Speaker");
  EXPECT_EQ(speaker->GetComponent<AudioSource>()->clip(), clips.Find("btnNormal"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
