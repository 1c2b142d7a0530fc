#pragma once
// Connects the window to a world's device: pointer and key events go to Input (queued for the
// next Input stage), resizes to Screen; focus and quit go on to the listener the app gives, which
// pauses, resumes and ends the run.
#include "engine/render/window_events.h"

namespace engine {

class Input;
class Screen;

class DeviceFeed final : public WindowListener {
 public:
  // All three must outlive the feed; `next` may be null.
  DeviceFeed(Input& input, Screen& screen, WindowListener* next = nullptr);

  void OnPointerDown(Vec2 pixels) override;
  void OnPointerMove(Vec2 pixels) override;
  void OnPointerUp(Vec2 pixels) override;
  void OnKeyDown(const std::string& name) override;
  void OnKeyUp(const std::string& name) override;
  void OnResize(int pixelWidth, int pixelHeight) override;
  void OnFocus(bool gained) override;
  void OnQuit() override;

 private:
  Input& input_;
  Screen& screen_;
  WindowListener* next_;
};

}  // namespace engine
