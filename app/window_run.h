#pragma once
#include "app/options.h"

namespace app {

// Plays the game in a window until it is closed; returns the exit status.
int RunWindow(const Options& options);

}  // namespace app
