#include "engine/assets/json_file.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include <spdlog/fmt/fmt.h>

namespace engine {
namespace {

// The parser counts the character it stopped on, which is often the newline after the fault;
// authors look for the last thing they wrote, so step back over whitespace.
std::pair<std::size_t, std::size_t> LineColumn(std::string_view text, std::size_t byte) {
  if (text.empty()) return {1, 1};
  std::size_t at = std::min(byte, text.size());
  at = at > 0 ? at - 1 : 0;
  while (at > 0 && std::isspace(static_cast<unsigned char>(text[at]))) --at;
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < at; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return {line, at - lineStart + 1};
}

// The parser's own words without its exception tag and its (differently counted) position.
std::string Reason(const std::string& what) {
  const auto column = what.find("column ");
  if (column == std::string::npos) return what;
  const auto colon = what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

Json ParseJson(std::string_view text, const std::string& file) {
  try {
    return Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    const auto [line, column] = LineColumn(text, e.byte);
    throw DataError(file, "/",
                    fmt::format("well-formed JSON (line {}, column {}: {})", line, column, Reason(e.what())));
  }
}

std::shared_ptr<const Json> ReadJsonFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path.string(), "/", "a readable file");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return std::make_shared<const Json>(ParseJson(text, path.string()));
}

std::string JsonPointer(std::string_view at, std::string_view key) {
  std::string out(at);
  out += '/';
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string JsonPointer(std::string_view at, std::size_t index) {
  return std::string(at) + "/" + std::to_string(index);
}

}  // namespace engine
