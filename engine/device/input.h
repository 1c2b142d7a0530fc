#pragma once
// Raw input: the window (mouse as the finger, keyboard) and the script driver queue events here;
// they are applied one by one at Stage::Input, and each listener (the event system) sees each
// one right after it is applied, so several moves queued in one frame arrive as separate events,
// in order. The state the game reads is the state after the last event of the frame.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  Kind kind = Kind::PointerMove;
  Vec2 position;    // pointer events: screen pixels, y up
  std::string key;  // key events: "escape", "space", "f1", "a" ... (lower case)
};

class Input final : public WorldService {
 public:
  using Listener = std::function<void(const InputEvent&)>;

  explicit Input(World& world);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Queue an event for the next Input stage (events queued during that stage wait one frame).
  // There is one pointer, the finger or the left mouse button: button 0.
  void PointerDown(Vec2 px);
  void PointerMove(Vec2 px);
  void PointerUp(Vec2 px);
  // Key names are compared without case.
  void KeyDown(std::string_view name);
  void KeyUp(std::string_view name);
  std::size_t queued() const { return queue_.size(); }

  // State after this frame's events.
  Vec2 pointerPosition() const { return pointer_; }
  Vec2 mousePosition() const { return pointer_; }
  bool GetMouseButton(int button) const { return button == 0 && held_; }
  // Pressed, or released, during this frame's Input stage.
  bool GetMouseButtonDown(int button) const { return button == 0 && down_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && up_; }
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;
  bool anyKey() const { return !keysHeld_.empty(); }
  // 1 while the pointer is held, like one finger on a touch screen.
  int touchCount() const { return held_ ? 1 : 0; }

  // Listeners are told of every event right after it is applied; returns an id for removal.
  int AddListener(Listener listener);
  void RemoveListener(int id);

  // The Input stage: forgets last frame's downs and ups, then applies and announces what was
  // queued. The world calls it through a hook; tests may call it directly.
  void ProcessQueue();

 private:
  void Apply(const InputEvent& e);

  World& world_;
  int hook_ = 0;
  std::vector<InputEvent> queue_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
  Vec2 pointer_;
  bool held_ = false;
  bool down_ = false;
  bool up_ = false;
  std::set<std::string, std::less<>> keysHeld_;
  std::set<std::string, std::less<>> keysDown_;
  std::set<std::string, std::less<>> keysUp_;
};

}  // namespace engine
