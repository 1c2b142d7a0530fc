// Pointer events: what is hit, who gets which event, drags and clicks, at two screen scales.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_space.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// Follows the finger: the drag's screen movement, turned into its parent's local space.
class Follower final : public Component, public DragHandler {
 public:
  // The delta comes in pixels, but a local position is measured in the parent's space, so it is
  // converted through the parent first. At scale 2 a delta of 100 pixels adds 50 units. The object
  // must have a parent, since the pointer is dereferenced unchecked.
  void OnDrag(PointerEvent& e) override {
    GameObject& o = gameObject();
    o.SetLocalPosition(o.localPosition() + ScreenDeltaToLocal(*o.parent(), e.delta));
  }
};

// Width and height are applied to the screen; scale is the factor the canvas is expected to arrive
// at from them.
struct ScreenCase {
  int width, height;
  float scale;
};

class UiPointerScaled : public UiTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // UiTest is the first base, so the world and the canvas already exist here, and the canvas has
  // to follow a size set after it was made.
  UiPointerScaled() { screen().SetSize(GetParam().width, GetParam().height); }
};

TEST_P(UiPointerScaled, HitsWhatIsUnderThePointerInCanvasUnits) {
  ASSERT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), GetParam().scale);
  GameObject* box = Box("Box", canvas, {100, 100, 200, 200});
  Record(box);
  const float s = GetParam().scale;
  // The box covers canvas 100..300: pixels 100s..300s on both axes.
  EXPECT_EQ(events().Raycast({150 * s, 250 * s}), box);
  // One canvas unit inside the right and bottom edges; the two misses below are one unit outside
  // them. At scale 2 that is pixels 598 and 202 against 602 and 198.
  EXPECT_EQ(events().Raycast({299 * s, 101 * s}), box);
  EXPECT_EQ(events().Raycast({301 * s, 200 * s}), nullptr);
  EXPECT_EQ(events().Raycast({200 * s, 99 * s}), nullptr);

  Tap({200 * s, 200 * s});
  EXPECT_EQ(log, (Log{"Box:down", "Box:up", "Box:click"}));

  // Where a script taps it: the centre of its rect, in pixels.
  const Vec2 centre = ScreenCenterOf(*box);
  EXPECT_NEAR(centre.x, 200 * s, 1e-2f);
  EXPECT_NEAR(centre.y, 200 * s, 1e-2f);
  // Local space starts at the pivot, here the bottom-left corner, so the opposite corner is (200,
  // 200) in canvas units at both scales.
  const Vec2 local = ScreenToLocal(*box, {300 * s, 300 * s});  // its top-right corner
  EXPECT_NEAR(local.x, 200.0f, 1e-2f);
  EXPECT_NEAR(local.y, 200.0f, 1e-2f);
}

TEST_P(UiPointerScaled, DragDeltasArePixelsAndMoveTheElementInCanvasUnits) {
  GameObject* box = Box("Box", canvas, {100, 100, 200, 200});
  auto* rec = Record(box);
  // Sits beside the recorder on the same object, and both get OnDrag: one logs the pixels while
  // the other moves the box.
  box->AddComponent<Follower>();
  const Vec2 start = box->GetComponent<RectTransform>()->anchoredPosition();

  // Raw pixels, not canvas points. At scale 1 this is the middle of the box; at scale 2 it is
  // canvas (100, 100), exactly its corner, so the press relies on edges counting as inside.
  input().PointerDown({200, 200});
  Frames(1);
  input().PointerMove({300, 200});  // 100 pixels right in one move
  Frames(1);
  input().PointerMove({300, 160});
  Frames(1);
  input().PointerUp({300, 160});
  Frames(1);

  // The first move passes the drag threshold and gives both begin and drag, with its full 100
  // pixels in the delta. On release the up comes before the end, and there is no click.
  EXPECT_EQ(log, (Log{"Box:down", "Box:begin", "Box:drag", "Box:drag", "Box:up", "Box:end"}));
  ASSERT_EQ(rec->deltas.size(), 2u);
  EXPECT_EQ(rec->deltas[0], (Vec2{100, 0}));
  EXPECT_EQ(rec->deltas[1], (Vec2{0, -40}));
  const Vec2 moved = box->GetComponent<RectTransform>()->anchoredPosition() - start;
  // 100 pixels are 100 canvas units at scale 1 and 50 at scale 2.
  EXPECT_NEAR(moved.x, 100.0f / GetParam().scale, 1e-3f);
  EXPECT_NEAR(moved.y, -40.0f / GetParam().scale, 1e-3f);
}

// Both sizes have the same proportions, so there are no bars and multiplying by the scale is
// enough to get pixels. The scale, cut to an integer, names the case, so two cases sharing a whole
// number would clash.
INSTANTIATE_TEST_SUITE_P(Ui, UiPointerScaled,
                         ::testing::Values(ScreenCase{1080, 1920, 1.0f}, ScreenCase{2160, 3840, 2.0f}),
                         [](const auto& p) { return "scale" + std::to_string(static_cast<int>(p.param.scale)); });

class UiPointer : public UiTest {};

TEST_F(UiPointer, LetterboxedScreenMapsPixelsThroughTheViewport) {
  screen().SetSize(2000, 1920);  // too wide: bars left and right
  GameObject* box = Box("Box", canvas, {0, 0, 100, 100});
  const ScreenRect v = screen().viewport();
  // The height keeps the scale at 1, so the canvas is 1080 pixels wide and (2000 - 1080) / 2 = 460
  // are left on either side.
  EXPECT_FLOAT_EQ(v.x, 460.0f);
  EXPECT_EQ(events().Raycast({v.x + 50, 50}), box);
  EXPECT_EQ(events().Raycast({v.x - 10, 50}), nullptr);  // on the bar
}

TEST_F(UiPointer, TopmostElementWinsInDrawOrder) {
  GameObject* back = Box("Back", canvas, {0, 0, 300, 300});
  GameObject* front = Box("Front", canvas, {100, 100, 300, 300});
  GameObject* child = Box("Child", back, {0, 0, 50, 50});  // over its parent, under Front
  EXPECT_EQ(events().Raycast(Px({150, 150})), front);
  // This is the child's top-right corner, which still counts as a hit.
  EXPECT_EQ(events().Raycast(Px({50, 50})), child);
  EXPECT_EQ(events().Raycast(Px({60, 250})), back);

  // An earlier sibling that draws above the others takes the pointer above later ones.
  auto* sorting = back->AddComponent<Canvas>();
  // Its sorting order is left as it was; overriding alone lifts Back over Front.
  sorting->overrideSorting = true;
  EXPECT_EQ(events().Raycast(Px({150, 150})), back);
  EXPECT_EQ(events().Raycast(Px({350, 350})), front);  // only Front is there
}

TEST_F(UiPointer, EventsGoToTheNearestAncestorWithAHandler) {
  GameObject* panel = Box("Panel", canvas, {0, 0, 500, 500});
  Record(panel);
  // The icon has an image to be hit but no handler, so the events climb to the panel.
  GameObject* icon = Box("Icon", panel, {10, 10, 100, 100});
  Tap(Px({50, 50}));
  EXPECT_EQ(log, (Log{"Panel:down", "Panel:up", "Panel:click"}));
  EXPECT_EQ(events().Raycast(Px({50, 50})), icon);  // the hit itself is the icon
}

// The change is applied to the top element before a tap; topStillHit says whether that tap still
// lands on it.
struct PassThroughCase {
  const char* name;
  void (*change)(GameObject& top);
  bool topStillHit;
};

// The first four rows take the top element out of hit testing. The last three are near misses that
// must not: a disabled group has no say, an invisible image can still be hit, and a group that is
// not interactable still lets raw pointer events reach its element.
const PassThroughCase kPassThrough[] = {
    {"inactive", [](GameObject& t) { t.SetActive(false); }, false},
    {"imageDisabled", [](GameObject& t) { t.GetComponent<Image>()->SetEnabled(false); }, false},
    {"noRaycastTarget", [](GameObject& t) { t.GetComponent<Image>()->raycastTarget = false; }, false},
    {"groupNotBlocking", [](GameObject& t) { t.AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
    {"groupNotBlockingButDisabled",
     [](GameObject& t) {
       auto* g = t.AddComponent<CanvasGroup>();
       g->blocksRaycasts = false;
       g->SetEnabled(false);
     },
     true},
    {"transparent", [](GameObject& t) { t.GetComponent<Image>()->color.a = 0.0f; }, true},
    {"groupNotInteractable", [](GameObject& t) { t.AddComponent<CanvasGroup>()->interactable = false; }, true},
};

// GoogleTest finds this by argument lookup and prints the name on failure instead of the raw bytes
// of the struct.
void PrintTo(const PassThroughCase& c, std::ostream* os) { *os << c.name; }

class UiPointerPassThrough : public UiTest, public ::testing::WithParamInterface<PassThroughCase> {};

// The top element sits in a panel, so a canvas group on the panel covers it as well.
TEST_P(UiPointerPassThrough, PointerReachesWhatIsBeneathOnlyWhenTheTopTakesNoPointer) {
  GameObject* under = Box("Under", canvas, {0, 0, 400, 400});
  Record(under);
  // It has no image, so it cannot catch the tap itself when the top element lets it through.
  GameObject* panel = Box("Panel", canvas, {0, 0, 400, 400}, false);
  GameObject* top = Box("Top", panel, {0, 0, 400, 400});
  Record(top);
  GetParam().change(*top);
  Tap(Px({200, 200}));
  const std::string want = GetParam().topStillHit ? "Top" : "Under";
  EXPECT_EQ(log, (Log{want + ":down", want + ":up", want + ":click"}));
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Ui, UiPointerPassThrough, ::testing::ValuesIn(kPassThrough),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiPointer, CanvasGroupOnAnAncestorBlocksTheWholeSubtree) {
  GameObject* under = Box("Under", canvas, {0, 0, 400, 400});
  Record(under);
  GameObject* popup = Box("Popup", canvas, {0, 0, 400, 400}, false);
  GameObject* inner = Box("Inner", popup, {0, 0, 200, 200});
  Box("Deeper", inner, {0, 0, 100, 100});
  // The group sits two levels above Deeper. The point probed lies over both Inner and Deeper, so a
  // setting that reached direct children alone would return Deeper.
  popup->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(events().Raycast(Px({50, 50})), under);
}

TEST_F(UiPointer, ADragKeepsItsElementWhenThePointerLeavesIt) {
  GameObject* a = Box("A", canvas, {0, 0, 100, 100});
  GameObject* b = Box("B", canvas, {300, 0, 100, 100});
  Record(a);
  Record(b);
  input().PointerDown(Px({50, 50}));
  Frames(1);
  for (float x : {100.0f, 200.0f, 350.0f}) {  // out of A, then over B
    input().PointerMove(Px({x, 50}));
    Frames(1);
  }
  // Hover follows the pointer to B while the drag stays with A; B's recorder logs nothing.
  EXPECT_EQ(events().hoveredObject(), b);
  input().PointerUp(Px({350, 50}));
  Frames(1);
  EXPECT_EQ(log, (Log{"A:down", "A:begin", "A:drag", "A:drag", "A:drag", "A:up", "A:end"}));
}

TEST_F(UiPointer, ClickOnlyWithoutADrag) {
  GameObject* a = Box("A", canvas, {0, 0, 200, 200});
  GameObject* b = Box("B", canvas, {300, 0, 200, 200});
  Record(a);
  Record(b);
  // The first point is the press and the last the release; those between are moves, one a frame.
  // No move is sent for the last point, so a gesture that has to travel needs its target listed
  // before it too. The log is cleared first, so a result holds one gesture.
  auto gesture = [&](std::vector<Vec2> points) {
    log.clear();
    input().PointerDown(Px(points.front()));
    Frames(1);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      input().PointerMove(Px(points[i]));
      Frames(1);
    }
    input().PointerUp(Px(points.back()));
    Frames(1);
    return log;
  };
  // Wobbling within the threshold is still a tap.
  EXPECT_EQ(gesture({{100, 100}, {104, 100}, {100, 103}, {100, 100}}), (Log{"A:down", "A:up", "A:click"}));
  // Out past the threshold and back: a drag, no click.
  EXPECT_EQ(gesture({{100, 100}, {120, 100}, {100, 100}, {100, 100}}),
            (Log{"A:down", "A:begin", "A:drag", "A:drag", "A:up", "A:end"}));
  // Up over another element: the up still goes to the pressed one, and nobody clicks.
  events().SetDragThreshold(1000.0f);
  // The raised threshold keeps this 300-unit move from becoming a drag, so the click is missing
  // purely because the pointer came up over B.
  EXPECT_EQ(gesture({{100, 100}, {400, 100}, {400, 100}}), (Log{"A:down", "A:up"}));
}

TEST_F(UiPointer, MovesQueuedInOneFrameArriveAsSeparateEventsInOrder) {
  // Covers the whole canvas, and at the default scale raw pixels equal canvas points.
  GameObject* a = Box("A", canvas, {0, 0, 1080, 1920});
  auto* rec = Record(a);
  input().PointerDown({100, 100});
  input().PointerMove({110, 100});
  input().PointerMove({130, 100});
  input().PointerMove({130, 90});
  input().PointerUp({130, 90});
  Frames(1);
  EXPECT_EQ(log, (Log{"A:down", "A:begin", "A:drag", "A:drag", "A:drag", "A:up", "A:end"}));
  // Each delta is taken from the previous event, not from the press or the start of the frame: 110
  // - 100, 130 - 110, then 90 - 100.
  EXPECT_EQ(rec->deltas, (std::vector<Vec2>{{10, 0}, {20, 0}, {0, -10}}));
  // The button ends the frame up, yet both edges are reported, so a press and release within one
  // frame are not lost to code that polls.
  EXPECT_FALSE(input().GetMouseButton(0));
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  EXPECT_TRUE(input().GetMouseButtonUp(0));
}

TEST_F(UiPointer, AHandlerThatDeactivatesItsElementGetsNoMoreEvents) {
  GameObject* a = Box("A", canvas, {0, 0, 200, 200});
  Record(a);
  input().PointerDown(Px({50, 50}));
  input().PointerMove(Px({100, 50}));
  Frames(1);
  // Done between frames with the drag under way, so the queued move and release find their target
  // inactive.
  a->SetActive(false);
  input().PointerMove(Px({150, 50}));
  input().PointerUp(Px({150, 50}));
  Frames(1);
  // Neither the up nor the end arrives, so a component that starts something on begin cannot count
  // on them to finish it. The release is still processed, and the pointer is no longer held.
  EXPECT_EQ(log, (Log{"A:down", "A:begin", "A:drag"}));
  EXPECT_FALSE(events().pointerHeld());
}

TEST_F(UiPointer, ButtonClicksOnlyWhenInteractable) {
  GameObject* o = Box("Play", canvas, {0, 0, 200, 100});
  auto* button = o->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->onClick.AddListener([&] { ++clicks; });
  Tap(Px({100, 50}));
  EXPECT_EQ(clicks, 2);

  button->interactable = false;
  Tap(Px({100, 50}));
  EXPECT_EQ(clicks, 2);

  button->interactable = true;
  // The group is on the canvas, above the button, and blocks the click although the button's own
  // flag is on again.
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(Px({100, 50}));
  EXPECT_EQ(clicks, 2);

  group->interactable = true;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([&] { clicks += 10; });
  Tap(Px({100, 50}));
  // 2 + 10: either of the earlier listeners surviving the removal would push the count past 12.
  EXPECT_EQ(clicks, 12);
}

}  // namespace
}  // namespace engine::testing
