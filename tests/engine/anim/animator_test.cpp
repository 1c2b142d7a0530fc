/*
 * Checks how an animator turns elapsed frames into state time, and state time into scale, position
 * and alpha on its object. The fixture tests build a controller from inline JSON, call Play and
 * step the world, where 60 frames make one second. The data tests instead bind the registered
 * component's fields from JSON, first with bad input to see which file and path the error names,
 * then with good input. They add that same component to a world, where its default state starts at
 * once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_catalogue.h"
#include "engine/anim/json_reader.h"
#include "engine/anim/register.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

// "Slide" gives no length, so its last key sets it: 2 seconds. The first key of "Pulse" gives no x
// or y and counts as scale 1, so the lap runs from 1 to 2. "Show" finishes its alpha at 0.25 s,
// half way through its scale.
const char* kStates = R"({
  "Show": {"length": 0.5, "scale": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 1, "y": 1}],
           "alpha": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}]},
  "Pulse": {"length": 0.5, "loop": true, "scale": [{"time": 0}, {"time": 0.5, "x": 2, "y": 2}]},
  "Slide": {"position": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 200, "y": -100}]},
  "Blink": {"length": 0}
})";

std::shared_ptr<const AnimatorController> Controller() {
  return std::make_shared<AnimatorController>(ParseAnimatorStates(Json::parse(kStates), JsonReader("test"), "/states"));
}

class AnimAnimator : public testing::WorldTest {
 protected:
  // One frame runs before the test body, so a Play made there comes between frames and the next
  // frame counts in full.
  AnimAnimator() {
    panel = Make("Popup");
    animator = panel->AddComponent<Animator>();
    animator->SetController(Controller());
    Frames(1);
  }
  GameObject* panel = nullptr;
  Animator* animator = nullptr;
};

// Fifteen frames are 0.25 s, half of the 0.5 s state, so time and scale both read 0.5. At 45
// frames the normalized time has gone on to 1.5 while the scale stays at its last key, because
// "Show" does not loop.
TEST_F(AnimAnimator, NormalizedTimeAtFixedFrames) {
  animator->Play("Show");
  EXPECT_EQ(animator->currentState(), "Show");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
  // {frames after Play, normalized time, scale}: held at the end past 1.
  const std::tuple<int, float, float> expected[] = {{15, 0.5f, 0.5f}, {30, 1.0f, 1.0f}, {45, 1.5f, 1.0f}};
  // The table counts frames from Play, so each round steps only the difference from the round
  // before.
  int done = 0;
  for (const auto& [frames, normalized, scale] : expected) {
    Frames(frames - done);
    done = frames;
    EXPECT_NEAR(animator->normalizedTime(), normalized, 1e-4f) << frames;
    EXPECT_NEAR(panel->localScale().x, scale, 1e-4f) << frames;
  }
  // Forty-five frames are 0.75 s, or one and a half laps. The time keeps its whole laps, but the
  // pose uses only the 0.25 s into the second lap: half way from 1 to 2.
  animator->Play("Pulse");
  Frames(45);
  EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-4f) << "laps of a looping state";
  EXPECT_NEAR(panel->localScale().y, 1.5f, 1e-4f) << "half way into its second lap";
  // No frame runs after this Play, so the result comes from the zero length alone, which cannot
  // serve as a divisor.
  animator->Play("Blink");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f) << "a state of no length is over at once";
}

TEST_F(AnimAnimator, UnscaledTimeRunsWhileTheTimeScaleIsZero) {
  world->time().SetTimeScale(0.0f);
  animator->Play("Slide");
  Frames(30);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
  EXPECT_EQ(panel->localPosition(), (Vec2{0.0f, 0.0f}));
  // Switching clocks does not make up the frames spent at time scale zero. Only the next 30 count:
  // 0.5 s of 2 s is a quarter of the way, (50, -25).
  animator->SetUnscaledTime(true);
  Frames(30);
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-4f);
  EXPECT_NEAR(panel->localPosition().x, 50.0f, 1e-3f);
  EXPECT_NEAR(panel->localPosition().y, -25.0f, 1e-3f);
}

TEST_F(AnimAnimator, PlayInTheFrameShowsTheStartThenCountsFromTheNextFrame) {
  // Calls Play from inside an update, unlike the other tests, which call it between frames. The
  // exchange lets it happen once; a call in each frame would keep restarting the state and hold
  // its time at 0.
  struct Caller : Component {
    Animator* target = nullptr;
    bool once = true;
    void Update() override {
      if (std::exchange(once, false)) target->Play("Slide");
    }
  };
  panel->AddComponent<Caller>()->target = animator;
  Frames(1);
  EXPECT_DOUBLE_EQ(animator->stateTime(), 0.0);
  // The frame that made the call added nothing, so these twelve alone give 12/60 = 0.2 s.
  Frames(12);
  EXPECT_NEAR(animator->stateTime(), 0.2, 1e-9);
}

TEST_F(AnimAnimator, PlayRestartsTracesAndIgnoresUnknownStates) {
  animator->Play("Slide");
  Frames(30);
  // Playing the state that is already running starts it again from 0 and records a second event.
  animator->Play("Slide");
  EXPECT_DOUBLE_EQ(animator->stateTime(), 0.0);
  const auto events = world->trace().Of("animator");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["path"], "Popup");
  EXPECT_EQ(events[1]["state"], "Slide");

  // The capture must exist before the call whose message it is to catch. An unknown name is
  // logged, the running state is kept and no event is added to the trace.
  log::Capture log;
  animator->Play("Hide");
  EXPECT_TRUE(log.Contains("Hide"));
  EXPECT_EQ(animator->currentState(), "Slide");
  EXPECT_EQ(world->trace().Of("animator").size(), 2u);
}

TEST_F(AnimAnimator, ADisabledAnimatorHoldsStill) {
  animator->Play("Slide");
  Frames(30);
  // The first 30 frames give 0.5 s; the 30 after disabling must add nothing, and the state is kept
  // rather than reset.
  animator->SetEnabled(false);
  Frames(30);
  EXPECT_NEAR(animator->stateTime(), 0.5, 1e-9);
}

TEST_F(AnimAnimator, AlphaGoesToTheCanvasGroupElseTheGraphicElseIsKept) {
  // This panel has neither a canvas group nor a graphic, so the value can be read only from the
  // animator: 0.1 s of the 0.25 s fade is 0.4.
  animator->Play("Show");
  Frames(6);  // 0.1 s: alpha 0.4
  EXPECT_NEAR(animator->alpha(), 0.4f, 1e-4f);

  GameObject* imaged = Make("Imaged");
  auto* image = imaged->AddComponent<Image>();
  auto* a2 = imaged->AddComponent<Animator>();
  a2->SetController(Controller());
  GameObject* grouped = Make("Grouped");
  auto* group = grouped->AddComponent<CanvasGroup>();
  auto* groupImage = grouped->AddComponent<Image>();
  auto* a3 = grouped->AddComponent<Animator>();
  a3->SetController(Controller());
  Frames(1);
  a2->Play("Show");
  a3->Play("Show");
  // Three frames are 0.05 s, a fifth of the fade. The object with both a group and an image shows
  // which one takes the alpha.
  Frames(3);
  EXPECT_NEAR(image->color.a, 0.2f, 1e-4f);
  EXPECT_NEAR(group->alpha, 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(groupImage->color.a, 1.0f) << "the group fades its subtree, its own image stays";
}

TEST(AnimAnimatorData, StatesInAPrefabFieldReportTheirPathInThePrefab) {
  ComponentRegistry registry;
  RegisterAnimComponents(registry);
  const ComponentType* type = registry.Find("Animator");
  ASSERT_NE(type, nullptr);
  const FieldInfo* states = type->FindField("states");
  ASSERT_NE(states, nullptr);
  auto component = type->make();
  BindContext ctx("prefabs/Popup.json", nullptr);
  // The second key's time is earlier than the first's. The expected path joins the prefab path
  // passed to read with the place inside the value, so the error points at the key itself.
  const Json bad = Json::parse(R"({"Show": {"scale": [{"time": 0.5}, {"time": 0.25}]}})");
  try {
    states->read(*component, bad, ctx, "/components/1/states");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "prefabs/Popup.json");
    EXPECT_EQ(e.jsonPath(), "/components/1/states/Show/scale/1/time");
  }
  // The component that refused the bad value is used again, so a failed read must leave it able to
  // take a good one.
  states->read(*component, Json::parse(kStates), ctx, "/components/1/states");
  type->FindField("defaultState")->read(*component, "Pulse", ctx, "/components/1/defaultState");

  World w;
  GameObject* o = w.CreateObject("Bar");
  // Ownership moves to the object here, so later checks use the returned pointer. The fields are
  // bound beforehand because the default state starts on joining, with no frame run.
  auto* animator = static_cast<Animator*>(o->AddComponent(std::move(component)));
  EXPECT_EQ(animator->currentState(), "Pulse") << "the default state plays when enabled";
  EXPECT_TRUE(animator->HasState("Show"));
}

TEST(AnimAnimatorData, AnAnimatorFileIsReadFromTheCatalogueAndABadOneFailsTheBind) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("anim_animators_" + std::to_string(::getpid()));
  fs::create_directories(folder / "animators");
  std::ofstream(folder / "animators" / "bar.json") << R"({"states": {"Show": {"length": 1}}, "default": "Show"})";
  // The misspelt key is deliberate: an unknown key must fail the load and be named in the error's
  // path.
  std::ofstream(folder / "animators" / "broken.json") << R"({"states": {"Show": {"lenght": 1}}})";
  AnimatorCatalogue catalogue(folder);
  EXPECT_EQ(catalogue.Load("bar")->defaultState, "Show");
  // Compares pointers, so the second load must return the same controller and not an equal copy.
  EXPECT_EQ(catalogue.Load("bar"), catalogue.Load("bar"));

  ComponentRegistry registry;
  RegisterAnimComponents(registry);
  const FieldInfo* controller = registry.Find("Animator")->FindField("controller");
  auto component = registry.Find("Animator")->make();
  BindContext ctx("prefabs/Popup.json", nullptr);
  // With the catalogue in the context, the named file is opened during the read. The error
  // therefore names the animator file and a path inside it, not the prefab and its field.
  ctx.Set(&catalogue);
  try {
    controller->read(*component, "broken", ctx, "/components/0/controller");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "animators/broken.json");
    EXPECT_EQ(e.jsonPath(), "/states/Show/lenght");
  }
  // Without the catalogue at bind time, the world's reads it when the animator joins.
  BindContext late("prefabs/Popup.json", nullptr);
  controller->read(*component, "bar", late, "/components/0/controller");
  World w;
  // The catalogues must be in the world before the component joins, since only the name was bound.
  // The file's own default then picks the state.
  AddAnimCatalogues(w, folder);
  auto* animator = static_cast<Animator*>(w.CreateObject("Bar")->AddComponent(std::move(component)));
  EXPECT_EQ(animator->currentState(), "Show");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
