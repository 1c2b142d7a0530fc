// Instantiating a 500-object prefab: a level-sized tree of rows and cells whose components set
// numbers, texts, colours and references by path, read through the field registry and joined to
// the world with their creation and enable hooks. Warm (the parsed file cached, as for a level
// played again), cold (parsed every time, as after UnloadUnusedAssets), and written as 99
// placements of a five-object cell prefab with overrides.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

class Cell : public Component {
 public:
  static void Describe(ComponentFields<Cell>& f) {
    f.Add("index", &Cell::index)
        .Add("speed", &Cell::speed)
        .Add("label", &Cell::label)
        .Add("tint", &Cell::tint)
        .Add("offset", &Cell::offset)
        .Add("target", &Cell::target)
        .Add("circles", &Cell::circles);
  }
  int index = 0;
  float speed = 1.0f;
  std::string label;
  Color tint;
  Vec2 offset;
  Handle<GameObject> target;
  std::vector<Handle<GameObject>> circles;
  int created = 0;

 protected:
  void OnCreate() override { ++created; }
  void OnEnable() override { ++created; }
};

constexpr int kObjects = 500;
constexpr int kPerRow = 24;

Json CellComponent(int i, const std::string& target) {
  Json c = {{"type", "Cell"},    {"index", i},           {"speed", 0.5 + i % 7}, {"label", "cell " + std::to_string(i)},
            {"tint", "#80c0ff"}, {"offset", {i % 3, 1}}, {"target", target}};
  if (i % 10 == 0) c["circles"] = Json::array({target, ".", target});
  return c;
}

// A root, rows of cells, and a label and an icon under every other cell: 500 objects in all.
Json BigPrefab() {
  Json root = {{"name", "Board"}, {"components", Json::array({CellComponent(0, ".")})}, {"children", Json::array()}};
  int made = 1;
  for (int r = 0; made < kObjects; ++r) {
    const std::string row = "row" + std::to_string(r);
    Json rowNode = {{"name", row}, {"position", {0, r * 0.1}}, {"children", Json::array()}};
    ++made;
    for (int c = 0; c < kPerRow && made < kObjects; ++c) {
      const std::string cell = "cell" + std::to_string(c);
      Json cellNode = {{"name", cell}, {"position", {c * 0.05, 0}}, {"scale", 0.9}};
      cellNode["components"] = Json::array({CellComponent(made, row + "/" + cell + (c % 2 ? "" : "/label"))});
      ++made;
      if (c % 2 == 0) {
        cellNode["children"] = Json::array();
        for (const char* part : {"label", "icon"})
          if (made < kObjects) {
            cellNode["children"].push_back({{"name", part}, {"active", part[0] == 'l'}});
            ++made;
          }
      }
      rowNode["children"].push_back(std::move(cellNode));
    }
    root["children"].push_back(std::move(rowNode));
  }
  return root;
}

// The same count written as 99 placements of a five-object cell (root, frame, label, icon, badge),
// four spacers and the root.
Json PlacedPrefab() {
  Json root = {{"name", "Board"}, {"children", Json::array()}};
  for (int i = 0; i < 4; ++i) root["children"].push_back({{"name", "spacer" + std::to_string(i)}});
  for (int i = 0; i < (kObjects - 5) / 5; ++i)
    root["children"].push_back(
        {{"prefab", "ui/Cell"},
         {"name", "Cell" + std::to_string(i)},
         {"position", {i % 10 * 0.1, i / 10 * 0.1}},
         {"overrides", {{"Cell", {{"index", i}}}, {"label:Cell", {{"label", std::to_string(i)}}}}}});
  return root;
}

Json CellPrefab() {
  Json children = Json::array();
  for (const char* part : {"frame", "label", "icon", "badge"})
    children.push_back({{"name", part}, {"components", Json::array({CellComponent(1, std::string(part))})}});
  return {{"components", Json::array({CellComponent(0, "label")})}, {"children", children}};
}

class Folder {
 public:
  Folder() : root_(std::filesystem::temp_directory_path() / ("mendables-bench-prefab-" + std::to_string(::getpid()))) {
    Write("Big", BigPrefab());
    Write("Placed", PlacedPrefab());
    Write("ui/Cell", CellPrefab());
  }
  ~Folder() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  void Write(const std::string& name, const Json& doc) {
    const auto path = root_ / "prefabs" / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << doc.dump(2);
  }
  std::filesystem::path root_;
};

int CountObjects(const GameObject& o) {
  int n = 1;
  for (const auto& c : o.children()) n += CountObjects(*c);
  return n;
}

void Instantiate(benchmark::State& state, const char* prefab, bool cold) {
  Folder folder;
  World world;
  world.CreateScene("Bench");
  auto& assets = world.AddService<AssetCatalogue>(world, folder.root());
  assets.components().Add<Cell>("Cell");
  if (CountObjects(*assets.Build(prefab)) != kObjects) state.SkipWithError("the prefab is not 500 objects");
  for (auto _ : state) {
    if (cold) assets.UnloadUnusedAssets();
    GameObject* board = assets.Instantiate(prefab);
    benchmark::DoNotOptimize(board);
    state.PauseTiming();
    world.Destroy(board);
    world.Step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_InstantiatePrefab500(benchmark::State& state) { Instantiate(state, "Big", false); }
void BM_InstantiatePrefab500Cold(benchmark::State& state) { Instantiate(state, "Big", true); }
void BM_InstantiatePrefab500Placed(benchmark::State& state) { Instantiate(state, "Placed", false); }

BENCHMARK(BM_InstantiatePrefab500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiatePrefab500Cold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiatePrefab500Placed)->Unit(benchmark::kMicrosecond);

}  // namespace
