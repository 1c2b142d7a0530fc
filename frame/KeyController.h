#pragma once
// The names of the keys the game stores its state under.
namespace game::KeyController {

inline constexpr const char* CURRENT_LEVEL = "current_level";
inline constexpr const char* CURRENT_STEP = "current_step";
inline constexpr const char* SOUND = "sound";
inline constexpr const char* MUSIC = "music";
inline constexpr const char* VIBRATE = "vibrate";
inline constexpr const char* IS_SHOWED_RATE = "is_show_rate";
inline constexpr const char* COUNT_STEP_PASS = "count_step_pass";
inline constexpr const char* SHOW_TUT_HOME = "show_tut_home";
inline constexpr const char* PASS_LEVEL = "pass_level";
inline constexpr const char* LEVEL_FAIL = "level_fail";
inline constexpr const char* COMPLETE_TUT_MUSICMIX = "complete_tut_musicmix";
inline constexpr const char* COMPLETE_TUT_WIN = "complete_tut_win";

// Written once by the boot scene when the first-launch defaults are applied.
inline constexpr const char* PLAYED_GAME = "played_game";

}  // namespace game::KeyController
