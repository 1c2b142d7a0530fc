/*
 * Queues raw pointer and key events and turns them into state once a frame. The queueing calls
 * leave that state alone; ProcessQueue, run by a hook in the Input stage, clears the one-frame
 * flags, then applies each event and tells the listeners before taking the next. Key names are
 * lower-cased both when queued and when asked for, so the two match.
 */
#include "engine/device/input.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
std::string Lower(std::string_view name) {
  std::string out(name);
  // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}
}  // namespace

Input::Input(World& world) : world_(world) {
  hook_ = world_.AddHook(Stage::Input, [this] { ProcessQueue(); });
}

// The hook captures this, so it must not outlive the object; the world must still exist here.
Input::~Input() { world_.RemoveHook(hook_); }

void Input::PointerDown(Vec2 px) { queue_.push_back({InputEvent::Kind::PointerDown, px, {}}); }
void Input::PointerMove(Vec2 px) { queue_.push_back({InputEvent::Kind::PointerMove, px, {}}); }
void Input::PointerUp(Vec2 px) { queue_.push_back({InputEvent::Kind::PointerUp, px, {}}); }
void Input::KeyDown(std::string_view name) { queue_.push_back({InputEvent::Kind::KeyDown, {}, Lower(name)}); }
void Input::KeyUp(std::string_view name) { queue_.push_back({InputEvent::Kind::KeyUp, {}, Lower(name)}); }

bool Input::GetKey(std::string_view name) const { return keysHeld_.contains(Lower(name)); }
bool Input::GetKeyDown(std::string_view name) const { return keysDown_.contains(Lower(name)); }
bool Input::GetKeyUp(std::string_view name) const { return keysUp_.contains(Lower(name)); }

int Input::AddListener(Listener listener) {
  const int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Input::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Input::ProcessQueue() {
  down_ = up_ = false;
  keysDown_.clear();
  keysUp_.clear();
  // What a listener queues now (a handler faking a key, say) waits for the next frame.
  auto events = std::exchange(queue_, {});
  for (const auto& e : events) {
    Apply(e);
    // Through the copy, a listener removed by an earlier one still gets this event, and one added
    // now starts with the next.
    auto listeners = listeners_;  // a listener may remove itself
    for (auto& [id, fn] : listeners) fn(e);
  }
}

void Input::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      pointer_ = e.position;
      held_ = true;
      // A later up does not clear this: a tap queued within one frame ends with down_ and up_ true
      // and held_ false.
      down_ = true;
      break;
    case InputEvent::Kind::PointerMove: pointer_ = e.position; break;
    case InputEvent::Kind::PointerUp:
      pointer_ = e.position;
      held_ = false;
      up_ = true;
      break;
    case InputEvent::Kind::KeyDown:
      // Key repeat from the window arrives as more downs: only the first one counts.
      if (keysHeld_.insert(e.key).second) keysDown_.insert(e.key);
      break;
    case InputEvent::Kind::KeyUp:
      // An up for a key that was not held leaves no trace in the state.
      if (keysHeld_.erase(e.key) > 0) keysUp_.insert(e.key);
      break;
  }
}

}  // namespace engine
