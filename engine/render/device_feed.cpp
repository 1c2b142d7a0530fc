/*
 * Forwards window callbacks and keeps no state besides its receivers. Pointer and key events stop
 * at Input; the optional next listener hears of resize, focus and quit, and without one the last
 * two are dropped.
 */
#include "engine/render/device_feed.h"

#include "engine/device/input.h"
#include "engine/device/screen.h"

namespace engine {

DeviceFeed::DeviceFeed(Input& input, Screen& screen, WindowListener* next)
    : input_(input), screen_(screen), next_(next) {}

void DeviceFeed::OnPointerDown(Vec2 pixels) { input_.PointerDown(pixels); }
void DeviceFeed::OnPointerMove(Vec2 pixels) { input_.PointerMove(pixels); }
void DeviceFeed::OnPointerUp(Vec2 pixels) { input_.PointerUp(pixels); }
void DeviceFeed::OnKeyDown(const std::string& name) { input_.KeyDown(name); }
void DeviceFeed::OnKeyUp(const std::string& name) { input_.KeyUp(name); }

void DeviceFeed::OnResize(int pixelWidth, int pixelHeight) {
  screen_.SetSize(pixelWidth, pixelHeight);
  // Comes second, so the listener runs after Screen has been given the new size.
  if (next_) next_->OnResize(pixelWidth, pixelHeight);
}

void DeviceFeed::OnFocus(bool gained) {
  if (next_) next_->OnFocus(gained);
}

void DeviceFeed::OnQuit() {
  if (next_) next_->OnQuit();
}

}  // namespace engine
