/*
 * Checks that skeletons load by name from a data folder, are shared once loaded, and fail with an
 * error naming the file and the place in it. Tests of the sample character and the motion library
 * read the real assets, so they also check that data. The failure tests write small files into a
 * temporary folder. The last test goes through the component registry, binding a view's fields as
 * a prefab would and then adding it to a world.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/anim/register.h"
#include "engine/anim/skeleton_catalogue.h"
#include "engine/anim/skeleton_view.h"
#include "engine/core/world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Without the variable the path is relative, so the tests must then run from the folder that holds
// assets.
fs::path Assets() {
  const char* env = std::getenv("MENDABLES_ASSETS");
  return env ? fs::path(env) : fs::path("assets");
}

// A data folder of its own, removed afterwards.
class AnimCatalogueFolder : public ::testing::Test {
 protected:
  // The process id keeps parallel test processes from writing to, or removing, the same folder.
  AnimCatalogueFolder() : folder(fs::temp_directory_path() / ("anim_catalogue_" + std::to_string(::getpid()))) {
    fs::create_directories(folder / "skeletons");
  }
  ~AnimCatalogueFolder() override { fs::remove_all(folder); }
  // Replaces any earlier file of that name. The stream is a temporary, closed at the end of the
  // statement, so the text is on disk before the next load.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / "skeletons" / (name + ".json")) << text;
  }
  fs::path folder;
};

TEST(AnimCatalogue, TheSampleCharacterHasEveryAnimationTheLevelsPlay) {
  SkeletonCatalogue catalogue(Assets());
  const auto sample = catalogue.Load("Sample");
  ASSERT_TRUE(sample);
  EXPECT_EQ(sample->bones.size(), 14u) << "the shared rig";
  for (const char* bone : {"root", "crane", "body", "head", "eyeL", "eyeR", "mouth", "earL", "earR", "armL", "armR",
                           "legL", "legR", "hat"})
    EXPECT_GE(sample->FindBone(bone), 0) << bone;
  // The crane intro and the finish: each must outlast the wait that follows it.
  const std::pair<const char*, float> waits[] = {{"crane1", 1.3f}, {"idle2", 0.0f},  {"crane2", 1.3f},
                                                 {"idle1", 0.0f},  {"crane3", 2.0f}, {"final", 1.0f}};
  // A wait of 0 sets no least duration; such an animation need only exist and move at least one
  // bone.
  for (const auto& [name, wait] : waits) {
    const Animation* a = sample->FindAnimation(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_GE(a->duration, wait) << name;
    EXPECT_FALSE(a->bones.empty()) << name << " moves something";
  }
  // Pointer equality: the second load must hand back the same skeleton object.
  EXPECT_EQ(catalogue.Load("Sample"), sample) << "read once";
}

TEST(AnimCatalogue, TheLibraryHasEveryMotionOfTheSharedRig) {
  SkeletonCatalogue catalogue(Assets());
  const auto motions = catalogue.Motions();
  ASSERT_TRUE(motions);
  for (const char* m :
       {"crane_lower", "crane_lift", "hang", "idle", "wince", "shake", "nod", "happy_bounce", "dance", "crane_hat"})
    EXPECT_NE(motions->Find(m), nullptr) << m;
}

TEST_F(AnimCatalogueFolder, AMissingOrBrokenFileIsADataErrorAndIsNotKept) {
  SkeletonCatalogue catalogue(folder);
  EXPECT_THROW(catalogue.Load("Nobody"), DataError);
  // The only bone names itself as its parent, so the error must point at bone 0's parent field.
  Write("Hero", R"({"bones": [{"name": "root", "parent": "root"}]})");
  try {
    catalogue.Load("Hero");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "skeletons/Hero.json");
    EXPECT_EQ(e.jsonPath(), "/bones/0/parent");
  }
  // The same catalogue has already failed on this name, so this passes only if failures are not
  // remembered. The text has no name of its own, so the skeleton takes the file's.
  Write("Hero", R"({"bones": [{"name": "root"}]})");
  EXPECT_EQ(catalogue.Load("Hero")->name, "Hero") << "fixed on disk, read again";
  EXPECT_EQ(catalogue.Motions(), nullptr) << "this folder has no library";
}

TEST_F(AnimCatalogueFolder, ARigThatNamesItselfIsNotKnown) {
  // The file asks for itself as its rig. Loading must end in an error at that field instead of
  // resolving the file through itself.
  Write("loop", R"({"rig": "loop"})");
  try {
    SkeletonCatalogue(folder).Load("loop");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.jsonPath(), "/rig");
  }
}

TEST(AnimCatalogue, AViewInAPrefabReadsItsSkeletonAndStartsItsAnimation) {
  ComponentRegistry registry;
  RegisterAnimComponents(registry);
  const ComponentType* type = registry.Find("SkeletonView");
  ASSERT_NE(type, nullptr);
  SkeletonCatalogue catalogue(Assets());
  BindContext ctx("prefabs/Level.json", nullptr);
  ctx.Set(&catalogue);
  auto component = type->make();
  try {
    type->FindField("skeleton")->read(*component, "Nobody", ctx, "/components/0/skeleton");
    FAIL() << "a prefab naming a missing skeleton must not load";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "skeletons/Nobody.json");
  }
  // The component whose read has just failed is bound again, so the failure must not spoil it for
  // a good name.
  type->FindField("skeleton")->read(*component, "Sample", ctx, "/components/0/skeleton");
  type->FindField("animation")->read(*component, "idle2", ctx, "/components/0/animation");
  type->FindField("defaultMix")->read(*component, 0.3, ctx, "/components/0/defaultMix");

  World world;
  // Recording has to be on before the view joins, because the starting animation is traced at that
  // moment and no frame is run.
  world.trace().SetRecording(true);
  world.CreateScene("Level");
  // The skeleton, animation and mix are already bound here, so joining the world is enough to
  // start "idle2" on track 0.
  auto* view = static_cast<SkeletonView*>(world.CreateObject("Hero")->AddComponent(std::move(component)));
  EXPECT_EQ(view->CurrentAnimation(0), "idle2");
  EXPECT_FLOAT_EQ(view->defaultMix, 0.3f);
  ASSERT_EQ(world.trace().Of("anim").size(), 1u);
  EXPECT_EQ(world.trace().Of("anim")[0]["loop"], true) << "a starting animation loops unless told";
}

}  // namespace
}  // namespace engine
