#pragma once
// Where the game keeps its save database unless told otherwise.
#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/mendables when that is set to an absolute path, else ~/.local/share/mendables
// (the home folder from $HOME, else from the password database).
std::filesystem::path DefaultSaveDir();

}  // namespace engine
