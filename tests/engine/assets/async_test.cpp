/*
 * Pins down when asynchronous prefab requests finish and what they leave behind. InstantiateAsync
 * only queues work; the instance is made at Stage::SceneLoad of the following frame, after which
 * the operation is done and its callbacks run. The tests step the world one frame at a time and
 * compare frame counts, the object tree and the fixture's journal. Release handles either state:
 * it cancels a waiting request or destroys a finished instance.
 */
#include <gtest/gtest.h>

#include "tests/engine/assets/assets_fixture.h"

namespace engine {
namespace {

using testing::AssetsTest;
using testing::Probe;
using AssetsAsync = AssetsTest;

// The root's "target" names a child that comes after it in the text, so the reference can be
// resolved only once the child exists.
constexpr const char* kLevel = R"({
  "position": [0.4, -0.2], "rotation": 15,
  "components": [{"type": "Probe", "target": "head"}],
  "children": [{"name": "head", "position": [0, 1], "components": [{"type": "Probe"}]}]
})";

TEST_F(AssetsAsync, CompletesOnTheNextFrameUnderTheParentKeepingLocalCoordinates) {
  WritePrefab("Dragon", kLevel);
  GameObject* parent = Make("GameplayController");
  parent->SetLocalPosition({2, 1});
  parent->SetLocalScale({0.5f, 0.5f});
  parent->SetLocalRotation(90);
  world->Step();

  const auto askedAt = world->time().frameCount();
  auto op = assets->InstantiateAsync("Dragon", parent);
  std::vector<std::int64_t> completedAt;
  op->OnCompleted([&](InstantiateOperation& done) {
    EXPECT_EQ(&done, op.get());
    completedAt.push_back(world->time().frameCount());
  });
  // Until the next step nothing may exist: no child under the parent and no hooks in the journal.
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(parent->childCount(), 0u);
  EXPECT_TRUE(journal->lines.empty());

  world->Step();
  ASSERT_TRUE(op->succeeded());
  // A list rather than a flag, so that a second call would show up as an extra entry.
  EXPECT_EQ(completedAt, (std::vector<std::int64_t>{askedAt + 1}));
  GameObject* level = op->instance();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->name(), "Dragon");
  EXPECT_EQ(level->parent(), parent);
  EXPECT_EQ(level->localPosition(), (Vec2{0.4f, -0.2f})) << "local coordinates kept under the parent";
  EXPECT_FLOAT_EQ(level->localRotation(), 15.0f);
  const Vec2 expected = parent->TransformPoint({0.4f, -0.2f});
  EXPECT_NEAR(level->position().x, expected.x, 1e-5);
  EXPECT_NEAR(level->position().y, expected.y, 1e-5);
  EXPECT_EQ(level->GetComponent<Probe>()->target.Get(), level->Find("head"));
  // Both objects are created, parent before child, before the first is enabled, so an OnEnable
  // finds the whole tree created.
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"Dragon:Create", "head:Create", "Dragon:Enable", "head:Enable"}));

  // Asking about a finished operation answers at once, and only the new callback runs.
  int late = 0;
  op->OnCompleted([&](InstantiateOperation&) { ++late; });
  EXPECT_EQ(late, 1);
  world->Step();
  EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(AssetsAsync, ARequestFromTheFrameThatBuildsASceneWaitsForTheNextFrame) {
  // A scene's objects ask for their level while the scene is built, at Stage::SceneLoad, before
  // the catalogue's own work of that stage: the answer still comes a frame later.
  WritePrefab("Dragon", kLevel);
  // Filled in by the scene builder during Step and captured by reference, so it must outlive that
  // step.
  InstantiateHandle op;
  world->RegisterScene("Game", [&](World& w, Scene& s) {
    GameObject* controller = w.AddRoot(std::make_unique<GameObject>("controller"), s);
    op = assets->InstantiateAsync("Dragon", controller);
  });
  world->LoadSceneAsync("Game");
  world->Step();
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone());
  const auto builtAt = world->time().frameCount();

  std::int64_t doneAt = 0;
  op->OnCompleted([&](InstantiateOperation&) { doneAt = world->time().frameCount(); });
  world->Step();
  EXPECT_EQ(doneAt, builtAt + 1);
  EXPECT_TRUE(op->succeeded());
}

TEST_F(AssetsAsync, ARequestMadeDuringAnUpdateCompletesAtTheNextFramesSceneLoadStage) {
  WritePrefab("Dragon", kLevel);
  InstantiateHandle op;
  std::vector<std::string> seen;
  world->AddHook(Stage::Update, [&] {
    if (!op) op = assets->InstantiateAsync("Dragon");
  });
  // In the first frame this stage runs before Update has made the request, so it notes "waiting";
  // in the second the instance must be finished by the time this hook runs.
  world->AddHook(Stage::SceneLoad, [&] { seen.push_back(op && op->isDone() ? "done" : "waiting"); });
  world->Step();
  EXPECT_FALSE(op->isDone());
  world->Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"waiting", "done"})) << "done before the rest of the frame runs";
  ASSERT_TRUE(op->succeeded());
  EXPECT_EQ(op->instance()->parent(), nullptr);
  EXPECT_EQ(op->instance()->scene(), world->activeScene()) << "no parent: a root of the active scene";
}

TEST_F(AssetsAsync, FailsWhenTheParentGoesBeforeTheInstanceIsMade) {
  WritePrefab("Dragon", kLevel);
  GameObject* parent = Make("holder");
  auto op = assets->InstantiateAsync("Dragon", parent);
  // The parent goes after the request but before the instance is due, so the operation has to
  // notice the loss when its turn comes and build nothing.
  world->Destroy(parent);
  bool called = false;
  op->OnCompleted([&](InstantiateOperation& done) { called = done.failed(); });
  world->Step();
  EXPECT_TRUE(called);
  EXPECT_EQ(op->instance(), nullptr);
  EXPECT_NE(op->errorMessage().find("parent"), std::string::npos) << op->errorMessage();
  EXPECT_FALSE(op->dataError()) << "no file was at fault";
  EXPECT_TRUE(journal->lines.empty());
}

TEST_F(AssetsAsync, ReleaseDestroysTheInstanceAtTheEndOfTheFrame) {
  WritePrefab("Dragon", kLevel);
  GameObject* parent = Make("holder");
  auto op = assets->InstantiateAsync("Dragon", parent);
  world->Step();
  Handle<GameObject> level = op->instance();
  Handle<GameObject> head = level->Find("head");
  Handle<Probe> probe = level->GetComponent<Probe>();
  // Forgets the create and enable lines so that only the destroy order is compared.
  journal->lines.clear();

  assets->Release(op);
  EXPECT_TRUE(level) << "gone at the end of the frame, not at once";
  world->Step();
  EXPECT_FALSE(level);
  EXPECT_FALSE(head);
  EXPECT_FALSE(probe);
  EXPECT_EQ(op->instance(), nullptr);
  EXPECT_EQ(parent->childCount(), 0u);
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"Dragon:Destroy", "head:Destroy"}));

  // Released by its object too.
  GameObject* again = assets->Instantiate("Dragon", parent);
  Handle<GameObject> h = again;
  assets->Release(again);
  world->Step();
  EXPECT_FALSE(h);
}

TEST_F(AssetsAsync, ReleasingAWaitingOperationCancelsIt) {
  WritePrefab("Dragon", kLevel);
  auto op = assets->InstantiateAsync("Dragon");
  // Without a parent the instance would become a scene root, so an unchanged count shows that none
  // was made.
  const auto roots = scene->roots().size();
  assets->Release(op);
  // The cancelled operation counts as done and failed at once, without waiting for a frame.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  world->Step();
  EXPECT_EQ(scene->roots().size(), roots);
  EXPECT_TRUE(journal->lines.empty());
}

}  // namespace
}  // namespace engine
