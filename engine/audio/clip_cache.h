#pragma once
// Rendered clips kept on disk between runs, so start-up reads samples instead of synthesising
// them. An entry is named after its clip and the key of what it was rendered from (recipe or
// pattern, renderer version, sound font); a changed recipe simply misses. A missing, truncated
// or corrupt entry reads as a miss, and the caller renders and stores it again.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipCache {
 public:
  // An empty folder keeps nothing (every Load misses, Store does nothing).
  explicit ClipCache(std::filesystem::path folder);

  // $XDG_CACHE_HOME/mendables/clips, else ~/.cache/mendables/clips; empty if neither is known.
  static std::filesystem::path DefaultFolder();
  // A stable 64-bit hash (FNV-1a) of a cache key's text.
  static std::uint64_t KeyOf(std::string_view text);

  const std::filesystem::path& folder() const { return folder_; }
  // The entry's file (whether or not it exists).
  std::filesystem::path PathOf(const std::string& name, std::uint64_t key) const;

  // The cached clip, or null on a miss (absent, another key, wrong size or checksum).
  ClipRef Load(const std::string& name, std::uint64_t key) const;
  // Writes the entry (atomically: a reader never sees half a file) and removes the clip's
  // entries of other keys. Returns false, with the reason in `whyNot`, when the disk says no.
  // Never logs, so that worker threads may call it.
  bool Store(const AudioClip& clip, std::uint64_t key, std::string* whyNot = nullptr) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
