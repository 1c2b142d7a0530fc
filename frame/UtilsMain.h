#pragma once
// Two process-wide flags that live only in memory.
namespace game {

struct UtilsMain {
  // A level shows its mini-game; cleared when the level's finish starts.
  static inline bool isPlayingMinigame = false;
  // The level scene finished loading a level; the scene switcher clears it once it has seen it.
  static inline bool loadLevelEnd = false;
};

}  // namespace game
