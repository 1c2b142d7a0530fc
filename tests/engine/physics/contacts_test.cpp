/*
 * Checks which contacts the physics stage reports, to whom, in which order and in which frame.
 * Most tests build a target and a tool on a canvas, change something about one of them, step the
 * world and compare the shared log, where each side writes its own line. The target is made first
 * and so reports first. Tables of cases drive the crossing, ending and starting tests; the last
 * tests use solid bodies that fall under gravity.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/units.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using testing::ContactJournal;
using testing::PhysicsTest;
using Log = std::vector<std::string>;

// What the table cases below may act on.
struct Rig {
  // A plain set of pointers handed to the table's lambdas, which are not members of the fixture
  // and could not reach its protected fields. It owns nothing, and it is null until Build has
  // filled it.
  World* world = nullptr;
  GameObject* canvas = nullptr;
  BoxCollider2D* target = nullptr;
  BoxCollider2D* tool = nullptr;
  GameObject& toolObject() const { return tool->gameObject(); }
  GameObject* Make(const char* name, GameObject* parent) const { return world->CreateObject(name, parent); }
};

// Holds the target, the tool and the tool's journal, which are null until a test calls Build.
// Tests that need other objects skip Build and make their own.
class PhysicsContacts : public PhysicsTest {
 protected:
  // A 100 x 100 target at the canvas centre and a 50 x 50 tool; they overlap while |x| < 75.
  void Build(bool targetTrigger, bool toolTrigger, float toolX) {
    rig.world = world.get();
    rig.canvas = canvas = Canvas();
    // Made before the tool on purpose: contacts are reported in the order the colliders were
    // registered, and the expected logs rely on "target" coming first.
    rig.target = target = Box("target", {0.0f, 0.0f}, {100.0f, 100.0f}, targetTrigger, canvas);
    rig.tool = tool = Box("tool", {toolX, 0.0f}, {50.0f, 50.0f}, toolTrigger, canvas);
    // Box has already attached the journal. Tests set its onEnter and onExit to act or measure at
    // the moment of a contact.
    toolJournal = tool->gameObject().GetComponent<ContactJournal>();
  }
  GameObject& toolObject() { return tool->gameObject(); }

  Rig rig;
  GameObject* canvas = nullptr;
  BoxCollider2D* target = nullptr;
  BoxCollider2D* tool = nullptr;
  ContactJournal* toolJournal = nullptr;
};

std::string CaseName(const char* name) { return name; }

// A dragged tool (moved at the input stage, as a drag does) crosses a static target.
enum class ToolBody { None, Kinematic, DynamicWithoutGravity };
// One way of setting up the tool and target: the tool's body, if it has one, and which of the two
// colliders are triggers. In each case below at least one is a trigger, so the log reads enter and
// exit, not hit.
struct Crossing {
  const char* name;
  ToolBody body;
  bool toolTrigger;
  bool targetTrigger;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second Test base next
// to the fixture's own.
class PhysicsCrossing : public PhysicsContacts, public ::testing::WithParamInterface<Crossing> {};

TEST_P(PhysicsCrossing, DraggedToolGetsOneEnterAndOneExitInTheFramesItMoves) {
  const Crossing& c = GetParam();
  Build(c.targetTrigger, c.toolTrigger, -300.0f);
  // With None the tool is a bare collider moved by its transform, and it still has to be noticed.
  if (c.body != ToolBody::None) {
    auto* rb = toolObject().AddComponent<Rigidbody2D>();
    rb->SetBodyType(c.body == ToolBody::Kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic);
    // Keeps the dynamic tool on its horizontal path; with gravity it would drop away from the
    // target before reaching it.
    rb->SetGravityScale(0.0f);
  }
  float enterX = 0.0f, exitX = 0.0f;
  // The callbacks read the tool's position while the contact is being reported, so they show in
  // which frame of the drag it came.
  toolJournal->onEnter = [&](Collider2D&) { enterX = toolObject().localPosition().x; };
  toolJournal->onExit = [&](Collider2D&) { exitX = toolObject().localPosition().x; };
  // Moves the tool 20 units a frame at the input stage, which runs before physics, so the contact
  // check of the same frame sees the new place.
  world->AddHook(Stage::Input, [&] {
    toolObject().SetLocalPosition(toolObject().localPosition() + Vec2{20.0f, 0.0f});
  });

  Frames(30);  // from -300 to +300

  EXPECT_EQ(log, (Log{"target enter tool", "tool enter target", "target exit tool", "tool exit target"}));
  // -80 is clear of the target, -60 is over it: the contact comes in the frame the tool got there.
  EXPECT_FLOAT_EQ(enterX, -60.0f);
  // Contact needs a distance below 75. At 60 the boxes still overlap, and the next stop, 80, is
  // the first one clear.
  EXPECT_FLOAT_EQ(exitX, 80.0f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsTools, PhysicsCrossing,
                         ::testing::Values(Crossing{"PlainTriggerOnSolidTarget", ToolBody::None, true, false},
                                           Crossing{"PlainSolidOverTriggerTarget", ToolBody::None, false, true},
                                           Crossing{"PlainTriggerOverTrigger", ToolBody::None, true, true},
                                           Crossing{"KinematicTrigger", ToolBody::Kinematic, true, false},
                                           Crossing{"DynamicTrigger", ToolBody::DynamicWithoutGravity, true, true}),
                         [](const auto& p) { return CaseName(p.param.name); });

// A tool resting on the target, and what ends (or does not end) the overlap.
struct Ending {
  const char* name;
  // Run between two steps, once the overlap has been reported.
  std::function<void(Rig&)> act;
  // The complete log of the three frames after the action; empty when nobody is to be told.
  Log expected;
};

class PhysicsEndings : public PhysicsContacts, public ::testing::WithParamInterface<Ending> {};

TEST_P(PhysicsEndings, OverlapEndsWithExitsOnlyWhereThereIsSomeoneToTell) {
  // At x = 10 the boxes overlap from the first step on.
  Build(true, true, 10.0f);
  world->Step();
  // Take returns the log and empties it, so the next comparison sees just what the action caused.
  ASSERT_EQ(Take(), (Log{"target enter tool", "tool enter target"}));
  GetParam().act(rig);
  // More than the one frame needed, so that a late or repeated exit would show up as well.
  Frames(3);
  EXPECT_EQ(Take(), GetParam().expected);
}

const Log kBothExit{"target exit tool", "tool exit target"};

// A disabled collider leaves its object active, so both sides still hear the exit. A deactivated
// target hears nothing, but the tool does. A destroyed target ends the overlap without a line on
// either side. Turning the target solid changes nothing, because the tool is still a trigger and
// the pair goes on overlapping.
INSTANTIATE_TEST_SUITE_P(
    PhysicsActions, PhysicsEndings,
    ::testing::Values(
        Ending{"TargetColliderDisabled", [](Rig& r) { r.target->SetEnabled(false); }, kBothExit},
        Ending{"ToolColliderDisabled", [](Rig& r) { r.tool->SetEnabled(false); }, kBothExit},
        Ending{"TargetDeactivated", [](Rig& r) { r.target->gameObject().SetActive(false); }, Log{"tool exit target"}},
        Ending{"ToolScaledToZero",
               [](Rig& r) {
                 // The collider shrinks to nothing, but its object stays active, so both sides are
                 // told.
                 r.toolObject().SetLocalScale({0.0f, 0.0f});
               },
               kBothExit},
        Ending{"ToolMovedAway",
               [](Rig& r) {
                 // Far beyond the distance of 75 at which the boxes part.
                 r.toolObject().SetLocalPosition({200.0f, 0.0f});
               },
               kBothExit},
        Ending{"ToolSimulatedOff", [](Rig& r) { r.toolObject().AddComponent<Rigidbody2D>()->SetSimulated(false); },
               kBothExit},
        Ending{"TargetTurnedSolidStillOverlapsTheTriggerTool", [](Rig& r) { r.target->isTrigger = false; }, Log{}},
        Ending{"TargetDestroyedEndsSilently", [](Rig& r) { r.world->Destroy(&r.target->gameObject()); }, Log{}}),
    [](const auto& p) { return CaseName(p.param.name); });

// Changes that bring a tool onto the target are seen in the same frame.
struct Starting {
  const char* name;
  // Has to bring the tool from x = -200 onto the target by itself; the test makes no other move.
  std::function<void(Rig&)> act;
};

class PhysicsStartings : public PhysicsContacts, public ::testing::WithParamInterface<Starting> {};

TEST_P(PhysicsStartings, OverlapStartsInTheFrameOfTheChange) {
  Build(true, true, -200.0f);
  // At a distance of 200 there is no contact, and the empty log after two frames proves it before
  // the change is made.
  Frames(2);
  ASSERT_TRUE(log.empty());
  GetParam().act(rig);
  // A single step: the change has to reach the physics shapes before that frame's contact check.
  world->Step();
  EXPECT_EQ(Take(), (Log{"target enter tool", "tool enter target"}));
}

INSTANTIATE_TEST_SUITE_P(PhysicsChanges, PhysicsStartings,
                         ::testing::Values(Starting{"ColliderGrown",
                                                    [](Rig& r) {
                                                      // Half of 400 plus the target's 50 is 250, which is
                                                      // more than the distance of 200.
                                                      r.tool->size = {400.0f, 50.0f};
                                                    }},
                                           Starting{"OffsetMoved",
                                                    [](Rig& r) {
                                                      // Shifts the box by 200 within its object, so its
                                                      // centre lands on the target while the object stays
                                                      // at -200.
                                                      r.tool->offset = {200.0f, 0.0f};
                                                    }},
                                           Starting{"ObjectScaledUp",
                                                    [](Rig& r) {
                                                      // The box becomes 50 * 8 = 400 wide, the same reach
                                                      // as in the case of the grown collider.
                                                      r.toolObject().SetLocalScale({8.0f, 1.0f});
                                                    }},
                                           Starting{"ParentMoved",
                                                    [](Rig& r) {
                                                      GameObject* holder = r.Make("holder", r.canvas);
                                                      // Joining the holder keeps the tool's world
                                                      // position, so it is the holder's move by 200 that
                                                      // carries it from -200 to 0.
                                                      r.toolObject().SetParent(holder);
                                                      holder->SetLocalPosition({200.0f, 0.0f});
                                                    }},
                                           Starting{"RotatedOntoIt",
                                                    [](Rig& r) {
                                                      GameObject* arm = r.Make("arm", r.canvas);
                                                      arm->SetLocalPosition({-100.0f, 0.0f});
                                                      r.toolObject().SetParent(arm);
                                                      // Above the arm, at (-100, 100) on the canvas.
                                                      // Turning the arm by -90 degrees makes the local (0,
                                                      // 100) into (100, 0), and the arm's -100 brings that
                                                      // to the target's centre.
                                                      r.toolObject().SetLocalPosition({0.0f, 100.0f});
                                                      arm->SetLocalRotation(-90.0f);  // swings the tool to (0, 0)
                                                    }}),
                         [](const auto& p) { return CaseName(p.param.name); });

TEST_F(PhysicsContacts, ReenablingAColliderStartsItsContactsAgain) {
  Build(true, true, 10.0f);
  world->Step();
  target->SetEnabled(false);
  // This step reports the exits, so the enters after the next one belong to a new contact.
  world->Step();
  target->SetEnabled(true);
  world->Step();
  // Registered again, the target now comes after the tool.
  EXPECT_EQ(Take(), (Log{"target enter tool", "tool enter target", "target exit tool", "tool exit target",
                         "tool enter target", "target enter tool"}));
}

TEST_F(PhysicsContacts, ListenerThatTakesItsToolOutOfPlayGetsNoFurtherEnters) {
  Build(true, true, -300.0f);
  // Spans 80 to 180. The target ends at 50, so a tool at 65, spanning 40 to 90, touches both.
  BoxCollider2D* second = Box("second", {130.0f, 0.0f}, {100.0f, 100.0f}, true, canvas);
  // As a tool step does: the first contact switches the tool's collider off.
  toolJournal->onEnter = [&](Collider2D&) { tool->SetEnabled(false); };
  toolObject().SetLocalPosition({65.0f, 0.0f});  // over both targets at once
  world->Step();
  // Both sides of the first contact are told, even though the tool's listener switches its
  // collider off. The second target, which overlaps in the same step, is not reported.
  EXPECT_EQ(Take(), (Log{"target enter tool", "tool enter target"}));
  world->Step();
  // The exits come with the next step and not from inside the callback. There is none for the
  // second target, since its enter was never reported.
  EXPECT_EQ(Take(), (Log{"target exit tool", "tool exit target"}));
  world->Step();
  EXPECT_TRUE(log.empty());
  // The second target is still enabled, so its silence comes from the tool having been switched
  // off.
  EXPECT_TRUE(second->isActiveAndEnabled());
}

TEST_F(PhysicsContacts, ContactsArriveInThePhysicsStageBeforeTheUpdates) {
  Build(true, true, -200.0f);
  // The hooks write to the same log as the journals, so the position of the contact lines shows
  // where physics runs in the frame.
  world->AddHook(Stage::Input, [&] { log.push_back("input"); });
  world->AddHook(Stage::Update, [&] { log.push_back("update"); });
  world->Step();
  toolObject().SetLocalPosition({0.0f, 0.0f});
  world->Step();
  // The first frame has no contact. In the second, the contact lines stand between input and
  // update.
  EXPECT_EQ(log, (Log{"input", "update", "input", "target enter tool", "tool enter target", "update"}));
}

// What a solid contact tells each side: the other collider, its object, tag, parent and body.
class Recorder : public Component, public CollisionListener2D {
 public:
  // Keeps a copy of each collision, so the test can look at it after the run.
  void OnCollisionEnter2D(const Collision2D& c) override { seen.push_back(c); }
  std::vector<Collision2D> seen;
};

TEST_F(PhysicsContacts, CollisionTellsBothSidesAboutTheOther) {
  GameObject* floors = Make("Floors");
  GameObject* floor10 = Make("Floor_10", floors);
  GameObject* ground = Make("collider", floor10);
  ground->SetTag("Ground");
  ground->SetLocalPosition({0.0f, -0.5f});
  auto* groundBox = ground->AddComponent<BoxCollider2D>();
  groundBox->size = {1.0f, 0.05f};
  auto* groundSeen = ground->AddComponent<Recorder>();
  groundSeen->SetEnabled(false);  // disabled behaviours hear contacts too, so they can wake up

  GameObject* player = Make("player");
  player->SetTag("Player");
  // The circle's underside is at -0.42 and the ground's top at -0.475. The gap of 0.055 units is
  // about 0.53 m, a fall of a third of a second.
  player->SetLocalPosition({0.0f, -0.4f});
  auto* playerCircle = player->AddComponent<CircleCollider2D>();
  playerCircle->radius = 0.02f;
  auto* playerBody = player->AddComponent<Rigidbody2D>();
  auto* playerSeen = player->AddComponent<Recorder>();

  Run(1.0);
  // One entry after a full second: lying on the ground does not report the enter again.
  ASSERT_EQ(playerSeen->seen.size(), 1u);
  const Collision2D& p = playerSeen->seen[0];
  EXPECT_EQ(p.collider, groundBox);
  EXPECT_EQ(p.gameObject, ground);
  EXPECT_EQ(p.tag, "Ground");
  EXPECT_TRUE(p.CompareTag("Ground"));
  // Tags are compared with regard to case.
  EXPECT_FALSE(p.CompareTag("ground"));
  // The parent of the object that was hit. From there a listener can climb further, here to
  // "Floors".
  EXPECT_EQ(p.parent, floor10);
  EXPECT_EQ(p.parent->parent()->name(), "Floors");
  // The ground has a collider but no Rigidbody2D, and the other side gets null for it.
  EXPECT_EQ(p.rigidbody, nullptr);

  ASSERT_EQ(groundSeen->seen.size(), 1u);
  const Collision2D& g = groundSeen->seen[0];
  EXPECT_EQ(g.collider, playerCircle);
  EXPECT_EQ(g.gameObject, player);
  EXPECT_EQ(g.tag, "Player");
  // The player is at the root of the scene, so there is no parent to report.
  EXPECT_EQ(g.parent, nullptr);
  EXPECT_EQ(g.rigidbody, playerBody);
}

TEST_F(PhysicsContacts, TriggersNeverCollideAndSolidPairsNeverTrigger) {
  // A dynamic ball falls through a trigger (one enter, one exit) onto a solid floor (one hit).
  Box("floor", {0.0f, -0.5f}, {1.0f, 0.05f}, false);
  // Spans -0.05 to 0.05 in height, between the ball's start at 0.3 and the floor's top at -0.475,
  // so the ball has to pass through it first.
  Box("zone", {0.0f, 0.0f}, {1.0f, 0.1f}, true);
  BoxCollider2D* ball = Box("ball", {0.0f, 0.3f}, {0.04f, 0.04f}, false);
  ball->gameObject().AddComponent<Rigidbody2D>();
  Run(3.0);
  // Triggers log enter and exit, solid pairs log hit. No "hit" for the zone and no "enter" for the
  // floor shows that each pair is treated as one kind only.
  EXPECT_EQ(log, (Log{"zone enter ball", "ball enter zone", "zone exit ball", "ball exit zone", "floor hit ball",
                      "ball hit floor"}));
}

}  // namespace
}  // namespace engine
