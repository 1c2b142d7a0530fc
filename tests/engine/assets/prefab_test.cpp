/*
 * Covers what a correct prefab file turns into: objects, transforms, component fields, references,
 * placements with overrides, and the order of hooks. Most checks use Build, which returns a tree
 * outside the world that the test holds itself; the last one uses Instantiate, which puts the tree
 * under a parent and runs its hooks. References are the thread through the tests: they are paths
 * from the root of the file they are written in, and they are resolved once the tree is complete.
 */
#include <gtest/gtest.h>

#include "tests/engine/assets/assets_fixture.h"

namespace engine {
namespace {

using testing::AssetsTest;
using testing::Label;
using testing::Probe;
using AssetsPrefab = AssetsTest;

TEST_F(AssetsPrefab, BuildsTheTreeWithTransformsAndEveryKindOfField) {
  // The line with slashes is part of the file text, so this also shows that the loader accepts
  // comments in JSON.
  WritePrefab("ui/Panel", R"({
    // An unnamed root takes the prefab's own name.
    "tag": "Popup",
    "position": [0.25, -0.5], "scale": 2, "rotation": 30,
    "components": [{"type": "Probe", "count": 7, "flag": true, "label": "hi", "offset": [1, 2],
                    "tint": "#ff000080"}],
    "children": [
      {"name": "a", "active": false, "scale": [1, -1]},
      {"name": "b", "children": [{"name": "deep"}]}
    ]
  })");
  auto tree = assets->Build("ui/Panel");
  ASSERT_TRUE(tree);
  // The name is the last part of the prefab's path: "ui/Panel" gives "Panel".
  EXPECT_EQ(tree->name(), "Panel");
  EXPECT_EQ(tree->tag(), "Popup");
  EXPECT_EQ(tree->localPosition(), (Vec2{0.25f, -0.5f}));
  // A single number scales both axes; a pair, as on child "a", sets them one by one.
  EXPECT_EQ(tree->localScale(), (Vec2{2, 2}));
  EXPECT_FLOAT_EQ(tree->localRotation(), 30.0f);
  auto* p = tree->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 7);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->offset, (Vec2{1, 2}));
  EXPECT_FLOAT_EQ(p->tint.r, 1.0f);
  // The last two digits of the colour are its alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(p->speed, 1.5f) << "a field the file leaves out keeps its default";
  ASSERT_EQ(tree->childCount(), 2u);
  EXPECT_FALSE(tree->child(0)->activeSelf());
  EXPECT_EQ(tree->child(0)->localScale(), (Vec2{1, -1}));
  EXPECT_NE(tree->Find("b/deep"), nullptr);
  EXPECT_EQ(tree->world(), nullptr) << "built off-world";
  EXPECT_TRUE(journal->lines.empty()) << "no hook runs for an off-world tree";
}

TEST_F(AssetsPrefab, ReferencesResolveByPathRelativeToTheRootOnceTheTreeExists) {
  WritePrefab("Rig", R"({
    "name": "Rig",
    "components": [{"type": "Probe",
                    "target": "body/head",
                    "circles": ["c1", "body/c3", "c2", "."],
                    "peer": "other"}],
    "children": [
      {"name": "body", "children": [
        {"name": "head", "components": [{"type": "Probe", "target": "body", "peer": ".", "circles": []}]},
        {"name": "c3"}]},
      {"name": "c1"}, {"name": "c2"},
      {"name": "other", "components": [{"type": "Probe", "target": null}]}
    ]
  })");
  auto tree = assets->Build("Rig");
  auto* p = tree->GetComponent<Probe>();
  EXPECT_EQ(p->target.Get(), tree->Find("body/head")) << "a forward reference to an object written later";
  // Checked before the indexing below. The list keeps the order of the file, c1, body/c3, c2 and
  // the root, which is not the order of the objects in the tree.
  ASSERT_EQ(p->circles.size(), 4u);
  EXPECT_EQ(p->circles[0].Get(), tree->Find("c1"));
  EXPECT_EQ(p->circles[1].Get(), tree->Find("body/c3"));
  EXPECT_EQ(p->circles[2].Get(), tree->Find("c2"));
  EXPECT_EQ(p->circles[3].Get(), tree.get()) << "\".\" is the root";
  // The path names an object, but the field holds a component, so the reference ends at the Probe
  // on that object.
  EXPECT_EQ(p->peer.Get(), tree->Find("other")->GetComponent<Probe>());

  auto* head = tree->Find("body/head")->GetComponent<Probe>();
  EXPECT_EQ(head->target.Get(), tree->Find("body")) << "paths start at the root, not at the object";
  // "." is written on head but still means the root of the file, so it gives the root's Probe.
  EXPECT_EQ(head->peer.Get(), p);
  // A null in the file is allowed and leaves the reference empty.
  EXPECT_FALSE(tree->Find("other")->GetComponent<Probe>()->target);
}

TEST_F(AssetsPrefab, PlacedPrefabsAreWrittenOnceAndOverriddenPerPlacement) {
  WritePrefab("ui/OptionButton", R"({
    "components": [{"type": "Probe", "count": 1, "target": "label"}],
    "children": [{"name": "label", "components": [{"type": "Label", "text": "?"}]}]
  })");
  // An override key is a component type on the placed root, or a path, a colon and a type for an
  // object below it: "label:Label" is the Label on the child "label". Fields that are not named
  // keep the prefab's values.
  WritePrefab("Options", R"({
    "name": "options",
    "children": [
      {"prefab": "ui/OptionButton", "name": "ItemOptionUI0", "position": [0, 100],
       "overrides": {"Probe": {"count": 10, "peer": "ItemOptionUI2"}, "label:Label": {"text": "Zero"}}},
      {"prefab": "ui/OptionButton", "name": "ItemOptionUI1", "active": false,
       "components": [{"type": "Label", "text": "extra"}], "children": [{"name": "badge"}]},
      {"prefab": "ui/OptionButton", "name": "ItemOptionUI2", "overrides": {"Probe": {"target": null}}},
      {"prefab": "ui/OptionButton"}
    ]
  })");
  auto tree = assets->Build("Options");
  ASSERT_EQ(tree->childCount(), 4u);
  GameObject* zero = tree->child(0);
  GameObject* one = tree->child(1);
  GameObject* two = tree->child(2);
  EXPECT_EQ(zero->name(), "ItemOptionUI0");
  EXPECT_EQ(zero->localPosition(), (Vec2{0, 100}));
  EXPECT_EQ(zero->GetComponent<Probe>()->count, 10);
  EXPECT_EQ(zero->Find("label")->GetComponent<Label>()->text, "Zero");
  EXPECT_EQ(zero->GetComponent<Probe>()->peer.Get(), two->GetComponent<Probe>())
      << "an override's reference is relative to the file it is written in";

  EXPECT_FALSE(one->activeSelf());
  EXPECT_EQ(one->GetComponent<Probe>()->count, 1);
  EXPECT_EQ(one->Find("label")->GetComponent<Label>()->text, "?");
  // The Probe comes from the prefab and the Label from the placement, which makes two.
  EXPECT_EQ(one->components().size(), 2u) << "a placement may add components";
  EXPECT_NE(one->Find("badge"), nullptr) << "and children";

  // Each instance's own references point into that instance.
  EXPECT_EQ(zero->GetComponent<Probe>()->target.Get(), zero->Find("label"));
  // The same text "label" gives a different object in each placement, because the prefab's own
  // paths start at the placed root and not at the root of Options.
  EXPECT_EQ(one->GetComponent<Probe>()->target.Get(), one->Find("label"));
  EXPECT_FALSE(two->GetComponent<Probe>()->target) << "an override wins over the prefab's own reference";
  EXPECT_EQ(tree->child(3)->name(), "OptionButton") << "an unrenamed placement is named after its prefab";

  // A prefab whose root is itself a placement: a variant.
  WritePrefab("ui/BigButton", R"({"prefab": "ui/OptionButton", "scale": 2})");
  // Placing at the root makes no extra level: the placed object is itself the root, takes the name
  // of the outer file, and still finds its label directly below it.
  auto big = assets->Build("ui/BigButton");
  EXPECT_EQ(big->name(), "BigButton");
  EXPECT_EQ(big->localScale(), (Vec2{2, 2}));
  EXPECT_EQ(big->GetComponent<Probe>()->target.Get(), big->Find("label"));
}

// The tree has a nested child and an inactive one, so that both the order of the hooks and the
// skipping of inactive objects show in the journal.
TEST_F(AssetsPrefab, InstantiatingRunsEveryCreationHookBeforeAnyEnableHook) {
  WritePrefab("Tree", R"({
    "name": "root", "components": [{"type": "Probe"}],
    "children": [
      {"name": "a", "components": [{"type": "Probe"}], "children": [{"name": "a1", "components": [{"type": "Probe"}]}]},
      {"name": "off", "active": false, "components": [{"type": "Probe"}]},
      {"name": "b", "components": [{"type": "Probe"}]}
    ]
  })");
  GameObject* parent = Make("holder");
  GameObject* tree = assets->Instantiate("Tree", parent);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->parent(), parent);
  // Both passes go parent first and depth first, so a1 comes before b. The inactive object is
  // created but not enabled, which gives five creation lines and then four enable lines. An enable
  // hook can therefore count on every object of the tree having had its creation hook.
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"root:Create", "a:Create", "a1:Create", "off:Create", "b:Create",
                                                      "root:Enable", "a:Enable", "a1:Enable", "b:Enable"}));
}

}  // namespace
}  // namespace engine
