#pragma once
// Resources by path: the mapping file (assets/resources.json) from the paths game code asks for
// ("Sprites/IconSound/0/Dragon", "CharMusicMix/Dragon") to sprites and prefabs:
//
//   { "Sprites/IconSound/0/*": {"sprite": "musicmix/icons/*"},
//     "CharMusicMix/*":        {"prefab": "musicmix/performers/*"},
//     "Services":              {"prefab": "Services"} }
//
// A key ending in '*' matches every path that starts with the rest, and a '*' in its target is
// replaced by what the star matched. An exact key wins over patterns, a longer pattern over a
// shorter one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/registry.h"

namespace engine {

struct Resource {
  enum class Kind { Sprite, Prefab };
  Kind kind = Kind::Sprite;
  std::string name;  // a sprite name for the renderer, or a prefab name for the catalogue
  bool operator==(const Resource&) const = default;
};

class ResourceMap {
 public:
  ResourceMap() = default;
  // Reads the mapping document of `file`. Throws DataError.
  ResourceMap(const Json& doc, const std::string& file);

  // What the mapping says of `path`; empty when no entry matches.
  std::optional<Resource> Find(std::string_view path) const;

 private:
  struct Entry {
    std::string key;  // without its trailing '*' when `prefix`
    bool prefix = false;
    Resource target;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
