#pragma once
// Music as note patterns, rendered with FluidSynth and a General MIDI sound font into clips that
// loop seamlessly. A pattern file:
//
//   {"tempo": 100, "loopBeats": 8,                 defaults for every pattern of the file
//    "patterns": {"Dragon": {"volume": 0.5, "layers": [
//      {"program": 38, "notes": [["C2", 0, 0.5, 100], [["C3", "E3"], 1, 1]]},
//      {"drums": true, "repeatEvery": 1, "notes": [["kick", 0, 0.25]]}]}}}
//
// A note is [key, start beat, length in beats, velocity (default: the layer's)]; the key is a MIDI
// number, a name ("C4" is 60, "F#2", "Bb3"), a drum name in a drum layer ("kick", "hat" ...), or
// a list of these for a chord. A layer with `repeatEvery` repeats its notes through the loop.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/registry.h"

namespace engine {

struct PatternNote {
  int key = 60;
  double start = 0.0;   // beats
  double length = 1.0;  // beats; may run past the loop's end into its beginning
  int velocity = 100;
};

struct PatternLayer {
  int program = 0;  // General MIDI program, 0..127
  bool drums = false;
  int volume = 100;  // channel volume (CC 7)
  double pan = 0.0;  // -1 left .. 1 right
  int reverb = 40;   // reverb send (CC 91)
  std::vector<PatternNote> notes;
};

struct NotePattern {
  std::string name;
  std::string role = "track";  // what it is to a listener: track, bass, beat, chords, lead or voice
  double tempo = 100.0;        // beats a minute
  double loopBeats = 8.0;
  double volume = 0.8;  // peak of the rendered clip
  std::vector<PatternLayer> layers;
  Json source;  // the entry with the file's defaults filled in, for the cache key

  // One loop, in whole samples: loopBeats beats at the tempo.
  std::int64_t frames() const;
};

// Reads a pattern file. Throws DataError.
std::vector<NotePattern> ParsePatterns(const Json& doc, const std::string& file);

// The MIDI key of a note name ("C4" = 60) or drum name; -1 when it is neither.
int KeyOf(const std::string& name, bool drums);

}  // namespace engine
