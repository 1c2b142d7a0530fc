#pragma once
// The event hub: seven parameterless events between objects that do not hold each other.
// Subscribers are identified by (object, operation): see engine/core/event.h.
#include "engine/core/event.h"

namespace game {

struct ActionController {
  // Raised right after "current_step" went up; option buttons redraw.
  static inline engine::Event StepCompleted;
  // The lose popup's replay, after it has hidden; mini-games reset.
  static inline engine::Event ReplayMiniGame;
  // The app-open ad closed, or had none to show; the fake loading popup hides.
  static inline engine::Event CloseAoa;
  // A level button accepted a tap; every level button disables itself.
  static inline engine::Event IsSelectedLevel;
  // The setting popup became active / finished hiding.
  static inline engine::Event SettingShow;
  static inline engine::Event SettingHide;
  // The music-mix loop timer reached the loop length.
  static inline engine::Event DelaySoundComplete;
};

}  // namespace game
