/*
 * Turns a parsed pattern document into checked NotePattern values, throwing DataError when a value
 * is out of place. ParsePatterns reads the file-wide tempo and loop length and hands them down as
 * defaults; ParsePattern settles them for one entry and passes the settled loop length to
 * ParseLayer, which bounds the notes by it and writes repeats out as plain notes. Key names go
 * through KeyOf, which answers -1 instead of throwing, so that ReadKeys can raise the error with
 * the path of the bad value.
 */
#include "engine/audio/note_pattern.h"

#include <cctype>
#include <cmath>
#include <map>

#include "engine/audio/json_fields.h"

namespace engine {
namespace {

using audio_data::Item;
using audio_data::Join;
using audio_data::ObjectReader;

// The General MIDI percussion keys our patterns use.
const std::map<std::string, int, std::less<>>& DrumKeys() {
  static const std::map<std::string, int, std::less<>> keys = {
      {"kick", 36},       {"rim", 37},     {"snare", 38},   {"clap", 39},    {"tomlo", 45},     {"hat", 42},
      {"pedalhat", 44},   {"openhat", 46}, {"tommid", 47},  {"tomhi", 50},   {"crash", 49},     {"ride", 51},
      {"tambourine", 54}, {"cowbell", 56}, {"bongohi", 60}, {"bongolo", 61}, {"congamute", 62}, {"congahi", 63},
      {"congalo", 64},    {"shaker", 70},  {"woodhi", 76},  {"woodlo", 77},  {"triangle", 81},
  };
  return keys;
}

// Appends to `out`: one entry for a single key, or one call of itself per element for a chord,
// with the index added to the path so an error points at the exact key. An empty list, or one that
// begins with another list, falls through to the last branch and throws.
void ReadKeys(const Json& j, bool drums, std::vector<int>& out, ObjectReader& r, const std::string& at) {
  const std::string expected = drums ? "a MIDI key 0..127, a note name like \"C4\" or a drum name like \"kick\""
                                     : "a MIDI key 0..127 or a note name like \"C4\", \"F#2\", \"Bb3\"";
  if (j.is_number_integer()) {
    const int key = j.get<int>();
    if (key < 0 || key > 127) throw DataError(r.file(), at, expected);
    out.push_back(key);
  } else if (j.is_string()) {
    const int key = KeyOf(j.get<std::string>(), drums);
    if (key < 0) throw DataError(r.file(), at, expected);
    out.push_back(key);
  } else if (j.is_array() && !j.empty() && !j[0].is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) ReadKeys(j[i], drums, out, r, Item(at, i));
  } else {
    throw DataError(r.file(), at, expected + ", or a list of them for a chord");
  }
}

PatternLayer ParseLayer(const Json& j, const std::string& file, const std::string& at, double loopBeats) {
  ObjectReader r(j, file, at);
  PatternLayer l;
  l.drums = r.Bool("drums", false);
  l.program = r.Integer("program", 0, 0, 127);
  l.volume = r.Integer("volume", l.volume, 0, 127);
  l.pan = r.Number("pan", 0.0, -1.0, 1.0);
  l.reverb = r.Integer("reverb", l.reverb, 0, 127);
  const int velocity = r.Integer("velocity", 100, 1, 127);
  // The default 0 lies below the smallest accepted step, 0.125, so it can only mean that the layer
  // does not repeat.
  const double every = r.Number("repeatEvery", 0.0, 0.125, loopBeats);
  const Json* notes = r.Get("notes");
  const std::string notesAt = r.PathOf("notes");
  if (!notes || !notes->is_array()) r.Fail("notes", "a list of notes [key, start, length, velocity]");
  std::vector<PatternNote> once;
  for (std::size_t i = 0; i < notes->size(); ++i) {
    const Json& n = (*notes)[i];
    const std::string nat = Item(notesAt, i);
    if (!n.is_array() || n.size() < 3 || n.size() > 4)
      throw DataError(file, nat, "a note [key, start beat, length in beats, velocity]");
    std::vector<int> keys;
    ReadKeys(n[0], l.drums, keys, r, Item(nat, 0));
    // With the start below the loop's length and the length at most equal to it, a note ends
    // within two loops, which is the span RenderPattern renders.
    if (!n[1].is_number() || n[1].get<double>() < 0.0 || n[1].get<double>() >= loopBeats)
      throw DataError(file, Item(nat, 1), "a start beat within the loop, from 0 to below " + std::to_string(loopBeats));
    if (!n[2].is_number() || n[2].get<double>() <= 0.0 || n[2].get<double>() > loopBeats)
      throw DataError(file, Item(nat, 2), "a length in beats above 0 and at most the loop's");
    int vel = velocity;
    if (n.size() == 4) {
      if (!n[3].is_number_integer() || n[3].get<int>() < 1 || n[3].get<int>() > 127)
        throw DataError(file, Item(nat, 3), "a velocity from 1 to 127");
      vel = n[3].get<int>();
    }
    // A chord becomes separate notes that share start, length and velocity.
    for (int key : keys) once.push_back({key, n[1].get<double>(), n[2].get<double>(), vel});
  }
  r.Finish();
  if (every <= 0.0) {
    l.notes = std::move(once);
    return l;
  }
  // With an 8-beat loop and a step of 3, the offsets are 0, 3 and 6: a note at 2.5 lands on 2.5
  // and 5.5, and its third copy, at 8.5, is dropped. The 1e-9 absorbs the rounding that repeated
  // addition builds up; without it an offset a hair below 8 would add a copy at the seam, on top
  // of the next pass's first note.
  for (double offset = 0.0; offset < loopBeats - 1e-9; offset += every)
    for (PatternNote n : once) {
      n.start += offset;
      if (n.start < loopBeats - 1e-9) l.notes.push_back(n);
    }
  return l;
}

NotePattern ParsePattern(const std::string& name, const Json& j, const std::string& file, const std::string& at,
                         double tempo, double loopBeats) {
  ObjectReader r(j, file, at);
  NotePattern p;
  p.name = name;
  p.role = r.Choice("role", "track", {"track", "bass", "beat", "chords", "lead", "voice"});
  p.tempo = r.Number("tempo", tempo, 20.0, 300.0);
  p.loopBeats = r.Number("loopBeats", loopBeats, 1.0, 256.0);
  p.volume = r.Number("volume", p.volume, 0.0, 1.0);
  const Json* layers = r.Get("layers");
  if (!layers || !layers->is_array() || layers->empty()) r.Fail("layers", "a non-empty list of layers");
  // RenderPattern keeps one of the 16 MIDI channels for drums, which leaves 15 for the other
  // layers.
  if (layers->size() > 15) r.Fail("layers", "at most 15 layers (one MIDI channel each)");
  int drumLayers = 0;
  for (std::size_t i = 0; i < layers->size(); ++i) {
    p.layers.push_back(ParseLayer((*layers)[i], file, Item(r.PathOf("layers"), i), p.loopBeats));
    // Drum layers would all land on the same channel, where the second one's volume, pan and
    // reverb would replace the first's.
    if (p.layers.back().drums && ++drumLayers > 1) r.Fail("layers", "at most one drum layer");
  }
  r.Finish();
  // The settled tempo and loop length are written into the copy because LoadSoundBank builds the
  // cache key from it: a changed file-wide default must change the key even when the entry itself
  // did not.
  p.source = j;
  p.source["tempo"] = p.tempo;
  p.source["loopBeats"] = p.loopBeats;
  return p;
}

}  // namespace

// For example, 8 beats at tempo 100 last 4.8 seconds, which is 211680 samples per channel at 44100
// Hz.
std::int64_t NotePattern::frames() const { return std::llround(loopBeats * 60.0 / tempo * AudioClip::kSampleRate); }

// In a drum layer the drum names are tried first and note names still work after them. The letter
// may be in either case, but a flat is a lower-case b.
int KeyOf(const std::string& name, bool drums) {
  if (drums)
    if (auto it = DrumKeys().find(name); it != DrumKeys().end()) return it->second;
  static constexpr int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return -1;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int key = kPitchClass[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++key;
    ++i;
  } else if (name[i] == 'b') {
    --key;
    ++i;
  }
  const std::string octave = name.substr(i);
  if (octave.empty() || octave.size() > 2) return -1;
  // Lets through one or two digits, or a minus and one digit, so std::stoi below cannot throw.
  for (std::size_t k = 0; k < octave.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(octave[k])) && !(k == 0 && octave[k] == '-' && octave.size() == 2))
      return -1;
  // Octave -1 starts at key 0. "F#2" gives 5 + 1 + 12 * 3 = 42 and "Bb3" gives 11 - 1 + 12 * 4 =
  // 58; "C10" comes to 132 and is refused.
  key += 12 * (std::stoi(octave) + 1);
  return key >= 0 && key <= 127 ? key : -1;
}

std::vector<NotePattern> ParsePatterns(const Json& doc, const std::string& file) {
  ObjectReader r(doc, file, "");
  const double tempo = r.RequiredNumber("tempo", 20.0, 300.0);
  const double loopBeats = r.RequiredNumber("loopBeats", 1.0, 256.0);
  const Json* patterns = r.Get("patterns");
  if (!patterns || !patterns->is_object()) r.Fail("patterns", "an object of note patterns by clip name");
  r.Finish();
  std::vector<NotePattern> out;
  for (const auto& [name, entry] : patterns->items())
    out.push_back(ParsePattern(name, entry, file, Join("patterns", name), tempo, loopBeats));
  return out;
}

}  // namespace engine
