#pragma once
// Reading the game's JSON data files. Comments (// and /* */) are allowed in them; a malformed
// file fails with a DataError that gives the line and column of the fault.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/registry.h"

namespace engine {

// Parses `text`, naming `file` in the error. Throws DataError.
Json ParseJson(std::string_view text, const std::string& file);

// The parsed file; null when there is no such regular file. Throws DataError when it is there
// but cannot be read or parsed.
std::shared_ptr<const Json> ReadJsonFile(const std::filesystem::path& path);

// `at` extended by one key or index, as a JSON pointer ("/children/2/components/0").
std::string JsonPointer(std::string_view at, std::string_view key);
std::string JsonPointer(std::string_view at, std::size_t index);
// What errors print for a pointer: the document itself reads "/".
inline std::string Where(std::string_view at) { return at.empty() ? std::string("/") : std::string(at); }

}  // namespace engine
