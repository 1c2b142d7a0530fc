/*
 * Gives asset tests a disk folder of their own and a world to load it into. A test writes prefab
 * text with Write or WritePrefab, loads it through the catalogue, and reads the hook order back
 * from the Journal, which Probe finds as a world service. The folder is made first, because the
 * catalogue is constructed over it.
 */
#pragma once
// A world with an asset catalogue over a fresh temporary assets folder, and two small component
// types that note their hooks in a journal.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_catalogue.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {

// Hooks as "object:Hook", in the order they fired.
struct Journal : WorldService {
  std::vector<std::string> lines;
};

class Probe : public Component {
 public:
  // Ties the names used in files to members, so renaming a string here breaks the JSON that sets
  // it.
  static void Describe(ComponentFields<Probe>& f) {
    f.Add("count", &Probe::count)
        .Add("speed", &Probe::speed)
        .Add("flag", &Probe::flag)
        .Add("label", &Probe::label)
        .Add("offset", &Probe::offset)
        .Add("tint", &Probe::tint)
        .Add("target", &Probe::target)
        .Add("circles", &Probe::circles)
        .Add("peer", &Probe::peer);
  }
  int count = 0;
  float speed = 1.5f;
  bool flag = false;
  std::string label = "none";
  Vec2 offset;
  Color tint;
  Handle<GameObject> target;
  std::vector<Handle<GameObject>> circles;
  Handle<Probe> peer;

 protected:
  void OnCreate() override { Note("Create"); }
  void OnEnable() override { Note("Enable"); }
  void OnDestroy() override { Note("Destroy"); }

 private:
  void Note(const char* hook) {
    // In a world without a Journal the hook simply goes unrecorded.
    if (auto* j = world().FindService<Journal>()) j->lines.push_back(gameObject().name() + ":" + hook);
  }
};

class Label : public Component {
 public:
  static void Describe(ComponentFields<Label>& f) { f.Add("text", &Label::text); }
  std::string text;
};

class AssetsTest : public WorldTest {
 protected:
  AssetsTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running side by side apart. Parameterized names contain
    // '/', which would otherwise split the leaf into nested folders.
    std::string leaf = std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid());
    for (char& c : leaf)
      if (c == '/') c = '_';
    root = std::filesystem::temp_directory_path() / ("mendables-assets-" + leaf);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    journal = &world->AddService<Journal>();
    assets = &world->AddService<AssetCatalogue>(*world, root);
    assets->components().Add<Probe>("Probe");
    assets->components().Add<Label>("Label");
  }
  ~AssetsTest() override {
    // The catalogue in the world is built over the folder, so the world goes first; journal and
    // assets dangle from here on.
    world.reset();
    std::filesystem::remove_all(root);
  }

  void Write(const std::string& relative, const std::string& text) {
    const auto path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // load can follow; binary mode keeps newlines as given.
    std::ofstream(path, std::ios::binary) << text;
  }
  void WritePrefab(const std::string& name, const std::string& text) { Write("prefabs/" + name + ".json", text); }
  std::string PrefabFile(const std::string& name) const { return (root / "prefabs" / (name + ".json")).string(); }

  std::filesystem::path root;
  Journal* journal = nullptr;
  AssetCatalogue* assets = nullptr;
};

}  // namespace engine::testing
