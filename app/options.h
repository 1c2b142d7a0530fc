#pragma once
// The command line of `mendables`.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  std::string script;     // file, or "-" for standard input; empty: none
  std::string trace;      // file, or "-" for standard output; empty: none
  std::string traceOnly;  // comma-separated kinds
  std::optional<double> seconds;
  int fps = 60;
  std::uint64_t seed = 1;
  std::string clock;       // ISO 8601 UTC; empty: the machine's clock
  std::string saveDir;     // empty: the user's data folder
  std::string dataDir;     // empty: the source tree's assets
  std::string config;      // empty: the sandbox file in the assets
  std::string screenshot;  // --screenshot FILE --at S
  double screenshotAt = 0.0;
  std::optional<int> level;  // start straight in the level scene at this index
  int windowWidth = 540;
  int windowHeight = 960;
};

// Parses argv; on --help or an error prints and returns the exit status to end with.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace app
