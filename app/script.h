#pragma once
// The script language of headless runs: one command a line, '#' comments, blank lines ignored.
// Parsing checks every line before anything runs, so a typo fails the run at once.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace app {

struct ScriptCommand {
  enum class Op {
    Wait,
    WaitUntil,
    Tap,
    Press,
    Move,
    Release,
    DragTo,
    DragBy,
    Scrub,
    Key,
    Network,
    Background,
    Clock,
    Restart,
    Remote,
    Attribution,
    Ads,
    Screenshot,
    Quit
  };
  Op op = Op::Wait;
  int line = 0;
  std::string text;                                         // the line as written, for the trace and errors
  double seconds = 0.0;                                     // wait S, in S, within S, background S, clock +S
  std::string path;                                         // tap/press/move/drag/scrub target; drag source
  std::string path2;                                        // drag ... to PATH
  engine::Vec2 by;                                          // drag ... by DX DY
  int rows = 8;                                             // scrub ... rows N
  std::string kind;                                         // wait-until KIND
  std::vector<std::pair<std::string, std::string>> fields;  // wait-until FIELD=VALUE
  std::string name;   // key NAME, network MODE, remote NAME, ads FORMAT, screenshot FILE
  std::string value;  // remote VALUE, ads BEHAVIOUR, attribution JSON
};

class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& what)
      : std::runtime_error("script line " + std::to_string(line) + ": " + what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Throws ScriptError naming the first bad line.
std::vector<ScriptCommand> ParseScript(const std::string& text);
// Reads and parses a script file ("-": standard input). Throws ScriptError (line 0 for a file
// that cannot be read).
std::vector<ScriptCommand> LoadScript(const std::string& fileOrDash);

}  // namespace app
