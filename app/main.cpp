// mendables: the game in a window, or headless under a script (see the README).
#include <iostream>

#include "app/game_host.h"
#include "app/options.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/window_run.h"
#include "engine/core/log.h"

namespace {

int RunHeadless(const app::Options& options) {
  // The script is parsed before the host exists, so a bad one returns 2 with no world built and no
  // trace file opened.
  std::vector<app::ScriptCommand> commands;
  if (!options.script.empty()) {
    try {
      commands = app::LoadScript(options.script);
    } catch (const app::ScriptError& e) {
      std::cerr << e.what() << std::endl;
      return 2;
    }
  }
  app::GameHost host(options);
  host.Launch();
  app::ScriptRunner runner(host, options.seconds);
  int status = 0;
  if (!options.script.empty()) {
    status = runner.Run(commands);
    // Fills up the rest of the time: a script that succeeds after 3 s under --seconds 10 is
    // followed by 7 s of plain frames.
    if (status == 0 && options.seconds && !runner.LimitReached()) runner.RunFrames(*options.seconds - runner.elapsed());
  } else {
    runner.RunFrames(options.seconds.value_or(10.0));
  }
  host.Shutdown();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  // A value means the run ends here, be it after --help or after a bad argument.
  if (auto exit = app::ParseOptions(argc, argv, options)) return *exit;
  try {
    engine::log::SetConsoleLevel(options.headless ? engine::log::Level::Warning : engine::log::Level::Info);
    return options.headless ? RunHeadless(options) : RunWindow(options);
  } catch (const std::exception& e) {
    // Status 1 marks an internal failure, apart from the 2 used for script errors.
    std::cerr << "mendables: " << e.what() << std::endl;
    return 1;
  }
}
