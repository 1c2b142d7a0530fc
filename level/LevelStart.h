#pragma once
// Starting the game straight in the level scene at a level index (the app's --level INDEX):
// stores "current_level" and switches through ChangeSceneController::LoadScene("Game", true),
// the same path a level button takes.
namespace game {

// The number of levels of the level scene's list.
inline constexpr int kLevelCount = 15;

// False (and an error in the log) when the index is outside 0 .. kLevelCount - 1 or there is
// no scene switcher yet.
bool StartInLevel(int levelIndex);

}  // namespace game
