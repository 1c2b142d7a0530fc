/*
 * Runs a table of faulty prefab files through the loader and checks that each gives one DataError
 * naming the file, the JSON path and what was expected, with the scene left as it was. A row
 * writes its files beside a good ui/Button, is loaded at once and then asynchronously, and both
 * errors go through the same check. Rows share names such as Menu, so the cache is dropped before
 * each row and the row's files are deleted after it. The last test takes the way back: mend the
 * file, drop the cache, build again.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/engine/assets/assets_fixture.h"

namespace engine {
namespace {

using testing::AssetsTest;
using AssetsBadFiles = AssetsTest;

// A good prefab that bad ones place, so that faults inside placements are covered too.
constexpr const char* kButton = R"({"components": [{"type": "Probe"}], "children": [{"name": "label"}]})";

// One fault and the error it must give. The prefab asked for and the prefab blamed differ when the
// fault sits in a placed file: loading Menu, which places Broken, must blame Broken, and its path
// is then counted from the root of that file.
struct BadFile {
  const char* what;
  std::map<std::string, std::string> prefabs;  // name -> text, beside ui/Button
  const char* load;                            // the prefab asked for
  const char* file;                            // the prefab the error must name
  // A plain "/" stands for the file as a whole, as when it is missing or cannot be parsed.
  const char* jsonPath;                        // the JSON path it must name; "...*" for its start
  // Matched as a substring, so an entry may stop in the middle of a list or a bracket, as "a field
  // of Probe (count, speed" does.
  const char* expected;                        // part of what it must say was expected
};

// The positions in the malformed rows can be counted by hand. In the fourth line of the first
// text, four spaces and {"name": tru fill columns 1 to 16, so the parser gives up on the brace in
// column 17. In {"name": "b",,} the second comma is column 14. In the row of the prefab placing
// itself, A is loaded and is fine up to B; the circle closes at B's placement of A, so B is the
// file to blame.
const BadFile kBadFiles[] = {
    {"missing asset", {}, "Nope", "Nope", "/", "an existing prefab file"},
    {"missing placed prefab",
     {{"Menu", R"({"children": [{"name": "a"}, {"prefab": "ui/Gone"}]})"}},
     "Menu",
     "Menu",
     "/children/1/prefab",
     "an existing prefab, found no \"ui/Gone\""},
    {"malformed JSON",
     {{"Menu", "{\n  \"name\": \"x\",\n  \"children\": [\n    {\"name\": tru}\n  ]\n}"}},
     "Menu",
     "Menu",
     "/",
     "well-formed JSON (line 4, column 17"},
    {"malformed placed prefab",
     {{"Menu", R"({"children": [{"prefab": "Broken"}]})"}, {"Broken", "{\"name\": \"b\",,}"}},
     "Menu",
     "Broken",
     "/",
     "well-formed JSON (line 1, column 14"},
    {"unknown component type",
     {{"Menu", R"({"children": [{"components": [{"type": "Probe"}, {"type": "Nope"}]}]})"}},
     "Menu",
     "Menu",
     "/children/0/components/1/type",
     "a registered component type, found \"Nope\""},
    {"component without a type",
     {{"Menu", R"({"components": [{"count": 1}]})"}},
     "Menu",
     "Menu",
     "/components/0",
     "a component: {\"type\""},
    {"unknown field",
     {{"Menu", R"({"children": [{}, {}, {"components": [{"type": "Probe", "timeCrane3": 2}]}]})"}},
     "Menu",
     "Menu",
     "/children/2/components/0/timeCrane3",
     "a field of Probe (count, speed"},
    {"text for an integer",
     {{"Menu", R"({"components": [{"type": "Probe", "count": "three"}]})"}},
     "Menu",
     "Menu",
     "/components/0/count",
     "integer"},
    {"fraction for an integer",
     {{"Menu", R"({"components": [{"type": "Probe", "count": 1.5}]})"}},
     "Menu",
     "Menu",
     "/components/0/count",
     "integer"},
    {"short vector",
     {{"Menu", R"({"components": [{"type": "Probe", "offset": [1]}]})"}},
     "Menu",
     "Menu",
     "/components/0/offset",
     "[x, y]"},
    {"bad colour",
     {{"Menu", R"({"components": [{"type": "Probe", "tint": "#12"}]})"}},
     "Menu",
     "Menu",
     "/components/0/tint",
     "a colour"},
    {"number for a reference",
     {{"Menu", R"({"components": [{"type": "Probe", "target": 3}]})"}},
     "Menu",
     "Menu",
     "/components/0/target",
     "an object path"},
    {"reference to a missing path",
     {{"Menu", R"({"components": [{"type": "Probe", "target": "body/nose"}], "children": [{"name": "body"}]})"}},
     "Menu",
     "Menu",
     "/components/0/target",
     "an existing object, found no \"body/nose\""},
    {"missing path in a list of references",
     {{"Menu", R"({"components": [{"type": "Probe", "circles": ["c1", "c9"]}], "children": [{"name": "c1"}]})"}},
     "Menu",
     "Menu",
     "/components/0/circles*",
     "found no \"c9\""},
    {"component reference to an object without one",
     {{"Menu", R"({"components": [{"type": "Probe", "peer": "body"}], "children": [{"name": "body"}]})"}},
     "Menu",
     "Menu",
     "/components/0/peer",
     "has none"},
    {"unknown object key",
     {{"Menu", R"({"children": [{"nmae": "x"}]})"}},
     "Menu",
     "Menu",
     "/children/0/nmae",
     "an object key"},
    {"overrides without a prefab", {{"Menu", R"({"overrides": {}})"}}, "Menu", "Menu", "/overrides", "an object key"},
    {"number for a name", {{"Menu", R"({"name": 5})"}}, "Menu", "Menu", "/name", "text"},
    {"children not a list",
     {{"Menu", R"({"children": {"name": "a"}})"}},
     "Menu",
     "Menu",
     "/children",
     "a list of objects"},
    {"override of a component the placement lacks",
     {{"Menu", R"({"children": [{"prefab": "ui/Button", "overrides": {"Label": {"text": "x"}}}]})"}},
     "Menu",
     "Menu",
     "/children/0/overrides/Label",
     "a Label on \"Button\""},
    {"override of a path the placement lacks",
     {{"Menu", R"({"children": [{"prefab": "ui/Button", "overrides": {"icon:Label": {"text": "x"}}}]})"}},
     "Menu",
     "Menu",
     "/children/0/overrides/icon:Label",
     "found no \"icon\""},
    {"override of an unknown field",
     {{"Menu", R"({"children": [{"prefab": "ui/Button", "overrides": {"Probe": {"cuont": 1}}}]})"}},
     "Menu",
     "Menu",
     "/children/0/overrides/Probe/cuont",
     "a field of Probe"},
    {"prefab placing itself",
     {{"A", R"({"children": [{"prefab": "B"}]})"}, {"B", R"({"children": [{"prefab": "A"}]})"}},
     "A",
     "B",
     "/children/0/prefab",
     "does not contain itself (A -> B -> A)"},
    {"prefab name leaving the folder",
     {{"Menu", R"({"children": [{"prefab": "../secret"}]})"}},
     "Menu",
     "Menu",
     "/children/0/prefab",
     "a prefab name inside the prefabs folder"},
};

// Takes the file apart from the row because the row holds a prefab name, while the error holds the
// path that PrefabFile makes from it.
void ExpectError(const DataError& e, const BadFile& c, const std::string& file) {
  EXPECT_EQ(e.file(), file);
  // A trailing star is cut off and the rest compared as a prefix: "/components/0/circles*" accepts
  // the path of the list as well as that of an entry inside it.
  if (const std::string_view want = c.jsonPath; want.ends_with('*')) {
    EXPECT_TRUE(e.jsonPath().starts_with(want.substr(0, want.size() - 1))) << e.jsonPath();
  } else {
    EXPECT_EQ(e.jsonPath(), want);
  }
  EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.expected();
  EXPECT_NE(std::string(e.what()).find(e.jsonPath()), std::string::npos) << "one line names it all: " << e.what();
}

// Both ways of loading run inside the same row, and the checks on the scene come after both, so a
// leftover from either one fails the row.
TEST_F(AssetsBadFiles, EachFaultGivesOneErrorAndLeavesTheSceneUnchanged) {
  WritePrefab("ui/Button", kButton);
  GameObject* parent = Make("holder");
  // Counted after the holder is made, so the holder is part of the number that must not change.
  const std::size_t roots = scene->roots().size();
  for (const BadFile& c : kBadFiles) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, text] : c.prefabs) WritePrefab(name, text);
    // Without this a row could be given the Menu parsed for the row before it, since parsed files
    // stay cached until they are unloaded.
    assets->UnloadUnusedAssets();

    // At once: one DataError, nothing added.
    try {
      assets->Instantiate(c.load, parent);
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      ExpectError(e, c, PrefabFile(c.file));
    }
    // Asynchronously: the same error on the next frame, nothing added.
    auto op = assets->InstantiateAsync(c.load, parent);
    // One step must be enough for the request to finish, whether it works or fails.
    world->Step();
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(op->instance(), nullptr);
    // An assertion that stops the test, because the next lines read through the optional and must
    // not do so when it is empty.
    ASSERT_TRUE(op->dataError().has_value());
    ExpectError(*op->dataError(), c, PrefabFile(c.file));
    EXPECT_EQ(op->errorMessage(), op->dataError()->what());

    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(scene->roots().size(), roots);
    EXPECT_TRUE(journal->lines.empty()) << "no hook ran for a failed tree";

    // Takes away only the row's own files. A leftover Broken or B could be found by a later row,
    // while ui/Button has to stay for the override rows.
    for (const auto& [name, text] : c.prefabs) std::filesystem::remove(root / "prefabs" / (name + ".json"));
  }
}

// The first text is well-formed JSON with a bad value, so the failure comes from reading the field
// and not from parsing the file.
TEST_F(AssetsBadFiles, ABrokenFileLoadsOnceItIsMendedAndTheCacheDropped) {
  WritePrefab("Menu", R"({"components": [{"type": "Probe", "count": "x"}]})");
  EXPECT_THROW(assets->Build("Menu"), DataError);
  WritePrefab("Menu", R"({"components": [{"type": "Probe", "count": 4}]})");
  assets->UnloadUnusedAssets();
  // The built tree is a temporary that lives until the comparison is done, which is long enough
  // for the raw component pointer.
  EXPECT_EQ(assets->Build("Menu")->GetComponent<testing::Probe>()->count, 4);
}

}  // namespace
}  // namespace engine
