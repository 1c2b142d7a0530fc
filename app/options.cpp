/*
 * Declares the command line with CLI11 and lets the library write the values into the caller's
 * Options. An option that is not given leaves its field alone, so the defaults are those of the
 * struct. No result means the program should go on.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  CLI::App cli{"Mendables: mend the characters, win the mini-game, give them their hat back.", "mendables"};
  cli.add_flag("--headless", o.headless, "Run without a window or audio device, in fixed steps, as fast as possible");
  cli.add_option("--script", o.script, "Script of commands to play (a file, or - for standard input)");
  cli.add_option("--trace", o.trace, "Write the trace (JSON Lines) to a file, or - for standard output");
  cli.add_option("--trace-only", o.traceOnly, "Comma-separated trace event kinds to keep, e.g. scene,sound");
  // Kept optional so that absent differs from 0: a headless run with neither script nor limit
  // lasts 10 s.
  cli.add_option("--seconds", o.seconds, "Stop after this many seconds of real time");
  // The lower bound matters beyond taste, because the script runner divides by this rate.
  cli.add_option("--fps", o.fps, "Frames per second of the fixed step (default 60)")->check(CLI::Range(1, 1000));
  cli.add_option("--seed", o.seed, "Seed of every random draw (default 1)");
  cli.add_option("--clock", o.clock, "Wall clock at start, UTC, e.g. 2026-03-01T09:30:00Z (default: the machine's)");
  cli.add_option("--save-dir", o.saveDir, "Folder of the save database (default: the user's data folder)");
  cli.add_option("--data", o.dataDir, "The assets folder (default: the source tree's assets)");
  cli.add_option(
      "--config", o.config,
      "The sandbox services file (default: config/sandbox.json in the assets; read once the service sandboxes exist)");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the frame shown at --at seconds, then go on");
  cli.add_option("--at", o.screenshotAt, "When to take the --screenshot, in seconds of real time");
  cli.add_option("--level", o.level, "Start in the level scene at this level index (0-14)")->check(CLI::Range(0, 18));
  cli.add_option("--width", o.windowWidth, "Window width in pixels (default 540)")->check(CLI::Range(100, 8000));
  cli.add_option("--height", o.windowHeight, "Window height in pixels (default 960)")->check(CLI::Range(100, 8000));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help as well. Its exit prints the fitting text and returns 0 for help,
    // non-zero for a real error.
    return cli.exit(e);
  }
  return std::nullopt;
}

}  // namespace app
