#pragma once
// A world with the UI services and one root canvas, and small builders for boxes placed in
// canvas points, so a test reads like the layout it checks.
#include <string>
#include <vector>

#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_services.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {

// Logs every pointer event it gets as "name:kind", and the deltas of drags.
class PointerRecorder final : public Component,
                              public PointerDownHandler,
                              public PointerUpHandler,
                              public PointerClickHandler,
                              public BeginDragHandler,
                              public DragHandler,
                              public EndDragHandler {
 public:
  explicit PointerRecorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(PointerEvent&) override { Note("down"); }
  void OnPointerUp(PointerEvent&) override { Note("up"); }
  void OnPointerClick(PointerEvent&) override { Note("click"); }
  void OnBeginDrag(PointerEvent&) override { Note("begin"); }
  void OnDrag(PointerEvent& e) override {
    Note("drag");
    deltas.push_back(e.delta);
  }
  void OnEndDrag(PointerEvent&) override { Note("end"); }
  std::vector<Vec2> deltas;

 private:
  void Note(const char* kind) { log_->push_back(gameObject().name() + ":" + kind); }
  std::vector<std::string>* log_;
};

class UiTest : public WorldTest {
 protected:
  UiTest() {
    AddUiServices(*world);
    canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
  }

  Input& input() { return world->Service<Input>(); }
  EventSystem& events() { return world->Service<EventSystem>(); }
  Screen& screen() { return world->Service<Screen>(); }

  // A rect whose bottom-left corner is at (x, y) of its parent's rect's bottom-left, with an
  // image unless told otherwise.
  GameObject* Box(std::string name, GameObject* parent, CanvasRect r, bool image = true) {
    GameObject* o = Make(std::move(name), parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.w, r.h});
    rt->SetAnchoredPosition({r.x, r.y});
    if (image) o->AddComponent<Image>();
    return o;
  }
  PointerRecorder* Record(GameObject* o) { return o->AddComponent<PointerRecorder>(&log); }

  // Canvas points to screen pixels at the current screen size, worked out by hand so the tests
  // do not lean on the code they check: the viewport's corner plus the scaled point.
  Vec2 Px(Vec2 canvasPoint) {
    const ScreenRect v = screen().viewport();
    return {v.x + canvasPoint.x * screen().scaleFactor(), v.y + canvasPoint.y * screen().scaleFactor()};
  }
  void Tap(Vec2 px) {
    input().PointerDown(px);
    Frames(1);
    input().PointerUp(px);
    Frames(1);
  }

  GameObject* canvas = nullptr;
  std::vector<std::string> log;
};

}  // namespace engine::testing
