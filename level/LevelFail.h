#pragma once
// The failure counter of a level: leaving it through the top bar's home button or losing its
// mini-game counts one failure.
namespace game {

// Adds 1 to "level_fail" + levelIndex, then logs the level-fail event with the new count.
// Returns the new count.
int CountLevelFailure(int levelIndex);

}  // namespace game
