#pragma once
// Runs the real game binary headless on a script and reads its trace back.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::testing {

struct HeadlessRun {
  int status = -1;
  std::vector<nlohmann::json> trace;
  std::string stderrText;

  // Events of one kind, in order.
  std::vector<nlohmann::json> Of(const std::string& kind) const;
  // The first event of a kind whose fields hold these values; null when none.
  const nlohmann::json* First(const std::string& kind, const nlohmann::json& fields = nlohmann::json::object()) const;
};

// `args` are extra command-line arguments (e.g. "--seconds 8"); the save folder is `saveDir`.
HeadlessRun RunHeadless(const std::string& script, const std::filesystem::path& saveDir, const std::string& args = "");

}  // namespace engine::testing
