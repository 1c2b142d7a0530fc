#pragma once
// The sound bank: assets/sound/bank.json names every effect clip with its synthesis recipe and
// lists the note-pattern files of the music and the music-mix parts:
//
//   {"effects": {"btnNormal": {...recipe...}, ...}, "patterns": ["music.json", "musicmix.json"]}
//
// LoadSoundBank renders all of it into a ClipLibrary once, at start-up, on every core, reading
// what an earlier run already rendered from the clip cache.
#include <filesystem>
#include <optional>

#include "engine/audio/clip_library.h"
#include "engine/audio/pattern_renderer.h"

namespace engine {

struct SoundBankOptions {
  std::filesystem::path bank;  // the bank file; the pattern files are found beside it
  std::string soundFont = kDefaultSoundFont;
  // Unset: ClipCache::DefaultFolder(). An empty path: no cache (everything rendered).
  std::optional<std::filesystem::path> cacheFolder;
  unsigned threads = 0;  // 0: one per core
};

struct SoundBankReport {
  int effects = 0;  // effect clips added
  int music = 0;    // pattern clips added
  int fromCache = 0;
  int rendered = 0;
  double milliseconds = 0.0;
};

// Adds every clip of the bank to `library`. Throws DataError for a broken bank or pattern file
// (nothing is added then). Without the sound font the music is left out, with a warning.
SoundBankReport LoadSoundBank(ClipLibrary& library, const SoundBankOptions& options);
}  // namespace engine
