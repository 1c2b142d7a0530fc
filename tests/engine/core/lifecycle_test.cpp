/*
 * Checks the order and timing of component hooks, and the rules for activity, destruction and
 * handles. Journal components write each hook into a vector owned by the test, which is compared
 * with the expected sequence after instantiating, stepping, switching or destroying objects.
 * Activation hooks run at once, while Start, the updates and destruction wait for a step of the
 * world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/world_fixture.h"

namespace engine {
namespace {

using testing::WorldTest;

// Writes every hook it receives into a shared journal as "name:Hook".
class Journal : public Component {
 public:
  // The vector is not owned and must outlive the component, whose last hooks may come as late as
  // the destruction of the world.
  Journal(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void OnCreate() override { Note("Create"); }
  void OnEnable() override { Note("Enable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (logUpdates) Note("Update");
  }
  void LateUpdate() override {
    if (logUpdates) Note("Late");
  }
  void OnDisable() override { Note("Disable"); }
  void OnDestroy() override { Note("Destroy"); }
  bool logUpdates = true;

 private:
  void Note(const char* hook) { log_->push_back(tag_ + ":" + hook); }
  std::vector<std::string>* log_;
  std::string tag_;
};

using Lifecycle = WorldTest;

TEST_F(Lifecycle, HooksFireInTheDocumentedOrder) {
  std::vector<std::string> log;
  auto tree = std::make_unique<GameObject>("parent");
  tree->AddComponent<Journal>(&log, "p");
  tree->CreateChild("child")->AddComponent<Journal>(&log, "c");
  GameObject* parent = world->Instantiate(std::move(tree));
  // Creation hooks of the whole tree come before any enable hook.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Create", "c:Create", "p:Enable", "c:Enable"}));
  log.clear();

  world->Step();
  // Each phase goes through the whole tree, parent first, before the next begins, so a component's
  // Update can rely on every Start of that tree having run.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Start", "c:Start", "p:Update", "c:Update", "p:Late", "c:Late"}));
  log.clear();

  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p:Disable", "c:Disable"}));
  log.clear();
  world->Step();
  EXPECT_TRUE(log.empty()) << "inactive objects get no updates";

  parent->SetActive(true);
  world->Destroy(parent);
  EXPECT_EQ(log, (std::vector<std::string>{"p:Enable", "c:Enable"})) << "destruction waits for the end of the frame";
  log.clear();
  world->Step();
  // An object marked for destruction still gets the updates of its last frame. Start is absent
  // although the tree was enabled again, because it runs once in a component's life.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Update", "c:Update", "p:Late", "c:Late", "p:Disable", "c:Disable",
                                           "p:Destroy", "c:Destroy"}));
}

TEST_F(Lifecycle, InactiveAtCreationEnablesOnlyWhenActivated) {
  std::vector<std::string> log;
  auto tree = std::make_unique<GameObject>("popup");
  // Set before Instantiate, so OnCreate is the one hook that runs; Enable and Start are held back
  // until the object is activated.
  tree->SetActive(false);
  tree->AddComponent<Journal>(&log, "p")->logUpdates = false;
  GameObject* popup = world->Instantiate(std::move(tree));
  world->Step();
  EXPECT_EQ(log, (std::vector<std::string>{"p:Create"}));
  popup->SetActive(true);
  world->Step();
  EXPECT_EQ(log, (std::vector<std::string>{"p:Create", "p:Enable", "p:Start"}));
  // The log is a local and would be gone before the fixture's world, so the world is taken down
  // first while hooks can still write to it.
  world.reset();
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateButKeepsItsObject) {
  std::vector<std::string> log;
  GameObject* o = Make("o");
  auto* j = o->AddComponent<Journal>(&log, "j");
  log.clear();
  j->SetEnabled(false);
  world->Step();
  // The component was disabled before its first step, so even Start is missing here.
  EXPECT_EQ(log, (std::vector<std::string>{"j:Disable"}));
  EXPECT_TRUE(o->activeInHierarchy());
  world.reset();
}

TEST_F(Lifecycle, HandlesReadEmptyOnceTheObjectIsGone) {
  std::vector<std::string> sink;
  GameObject* o = Make("o");
  auto* c = o->AddComponent<Journal>(&sink, "x");
  Handle<GameObject> ho = o;
  Handle<Journal> hc = c;
  world->Destroy(o);
  EXPECT_TRUE(ho) << "still there until the end of the frame";
  world->Step();
  EXPECT_FALSE(ho);
  // The component goes with its object, so its handle reads empty too without having been
  // destroyed separately.
  EXPECT_FALSE(hc);
}

TEST_F(Lifecycle, ActivityInHierarchyFollowsAncestors) {
  GameObject* a = Make("a");
  GameObject* b = Make("b", a);
  GameObject* c = Make("c", b);
  b->SetActive(false);
  // c keeps its own flag while an inactive ancestor switches it off in effect, so activating b
  // again is enough to bring it back.
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(c->activeInHierarchy());
  b->SetActive(true);
  EXPECT_TRUE(c->activeInHierarchy());
  const auto events = world->trace().Of("active");
  // The two events are b's own switches, off and on. c writes none, although its effective state
  // changed both times.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["path"], "a/b");
  EXPECT_EQ(events[0]["value"], false);
}

}  // namespace
}  // namespace engine
