/*
 * Runs the game as a child process through the shell and waits for it to end, then loads its exit
 * status, trace and error output into a HeadlessRun. The script, trace and stderr files all live
 * in the save folder. Of and First then search the loaded trace.
 */
#include "tests/support/headless_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::testing {

std::vector<nlohmann::json> HeadlessRun::Of(const std::string& kind) const {
  std::vector<nlohmann::json> out;
  for (const auto& e : trace)
    if (e.value("ev", "") == kind) out.push_back(e);
  return out;
}

const nlohmann::json* HeadlessRun::First(const std::string& kind, const nlohmann::json& fields) const {
  for (const auto& e : trace) {
    if (e.value("ev", "") != kind) continue;
    bool all = true;
    for (auto& [k, v] : fields.items())
      if (!e.contains(k) || e[k] != v) all = false;
    // Points into `trace`, so it holds only while this HeadlessRun lives and its trace is
    // unchanged.
    if (all) return &e;
  }
  return nullptr;
}

HeadlessRun RunHeadless(const std::string& script, const std::filesystem::path& saveDir, const std::string& args) {
  const char* bin = std::getenv("MENDABLES_BIN");
  // The environment variable wins over the folder compiled in.
  const std::filesystem::path exe = std::filesystem::path(bin ? bin : MENDABLES_BIN_DIR) / "app" / "mendables";
  const auto scriptFile = saveDir / "run.script";
  const auto traceFile = saveDir / "trace.jsonl";
  const auto errFile = saveDir / "stderr.txt";
  std::filesystem::create_directories(saveDir);
  // The temporary stream closes at the end of this statement, so the script is complete before the
  // game starts.
  std::ofstream(scriptFile) << script;
  // `args` stays unquoted so that the shell splits "--seconds 8" into two arguments.
  const std::string cmd = "'" + exe.string() + "' --headless --script '" + scriptFile.string() + "' --trace '" +
                          traceFile.string() + "' --save-dir '" + saveDir.string() + "' " + args + " 2>'" +
                          errFile.string() + "'";
  HeadlessRun run;
  const int raw = std::system(cmd.c_str());
  // `system` returns a wait status, not the exit code; -1 stands for a run that didn't exit
  // normally.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(traceFile);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line));
  std::ifstream err(errFile);
  std::stringstream ss;
  ss << err.rdbuf();
  run.stderrText = ss.str();
  return run;
}

}  // namespace engine::testing
