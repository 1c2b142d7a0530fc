#include "engine/storage/save_dir.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace engine {
namespace {

std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  // No home at all (a bare service account): the working folder is the only place left.
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DefaultSaveDir() {
  // Relative values are invalid by the XDG rules and are ignored like an unset variable.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
    return std::filesystem::path(data) / "mendables";
  return HomeDir() / ".local" / "share" / "mendables";
}

}  // namespace engine
