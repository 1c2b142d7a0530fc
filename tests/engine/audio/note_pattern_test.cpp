/*
 * Checks the way from a pattern file to a looped clip: names become MIDI keys, JSON layers expand
 * into a flat list of notes, and the renderer plays them through a sound font. Parsing needs no
 * font, so its tests compare numbers directly, while the rendering test measures the loudness of
 * windows in the finished clip. Errors are expected to carry the file, the path of the field and
 * the accepted values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/note_pattern.h"
#include "engine/audio/pattern_renderer.h"

namespace engine {
namespace {

TEST(AudioPatterns, NoteNamesAndDrumNamesGiveMidiKeys) {
  // A key is 12 * (octave + 1) plus the semitone: F#2 gives 12 * 3 + 6 = 42, and G9 gives 127, the
  // highest MIDI key, so G#9 is refused. Drum names count only on drum layers, where note names
  // work too. Anything unreadable or out of range gives -1.
  const std::tuple<const char*, bool, int> cases[] = {
      {"C4", false, 60},  {"A4", false, 69},  {"F#2", false, 42}, {"Bb3", false, 58},  {"c-1", false, 0},
      {"G9", false, 127}, {"kick", true, 36}, {"C4", true, 60},   {"kick", false, -1}, {"H3", false, -1},
      {"G#9", false, -1}, {"C", false, -1},   {"C4x", false, -1},
  };
  for (const auto& [name, drums, key] : cases) EXPECT_EQ(KeyOf(name, drums), key) << name;
}

TEST(AudioPatterns, FileDefaultsChordsAndRepeatsExpandIntoNotes) {
  const auto patterns = ParsePatterns(Json::parse(R"({"tempo": 120, "loopBeats": 4, "patterns": {
      "p": {"layers": [
        {"program": 4, "velocity": 70, "notes": [[["C4", "E4"], 0, 1], ["G4", 2, 1, 90]]},
        {"drums": true, "repeatEvery": 1, "notes": [["kick", 0, 0.25], ["hat", 0.5, 0.25]]}]},
      "q": {"tempo": 60, "layers": [{"notes": [[60, 0, 1]]}]}}})"),
                                      "music.json");
  ASSERT_EQ(patterns.size(), 2u);
  const NotePattern& p = patterns[0];
  EXPECT_EQ(p.frames(), 88200);  // four beats at 120 a minute
  // The chord of C4 and E4 becomes two notes that share the layer's velocity of 70; G4 brings its
  // own, 90.
  ASSERT_EQ(p.layers[0].notes.size(), 3u);
  EXPECT_EQ(p.layers[0].notes[1].key, 64);
  EXPECT_EQ(p.layers[0].notes[1].velocity, 70);
  EXPECT_EQ(p.layers[0].notes[2].velocity, 90);
  // Kick and hat repeat every beat through a loop of four, giving eight notes. The last is the hat
  // at 3 + 0.5.
  ASSERT_EQ(p.layers[1].notes.size(), 8u);
  EXPECT_DOUBLE_EQ(p.layers[1].notes[7].start, 3.5);
  // The tempo of 60 replaces the file's 120, while the loop of four beats is still the file's:
  // four seconds.
  EXPECT_EQ(patterns[1].frames(), 176400);  // its own tempo
}

TEST(AudioPatterns, ABadPatternNamesTheFileTheFieldAndWhatWasExpected) {
  struct Case {
    const char* doc;
    const char* message;
  };
  // Indexes in a path count from zero, so notes[0][1] is the first note's start beat. A start of 8
  // is refused in a loop of 8 beats, since beat 8 is already beat 0 of the next pass.
  const Case cases[] = {
      {R"({"loopBeats": 8, "patterns": {}})", "music.json: at tempo: expected a number from 20 to 300"},
      {R"({"tempo": 100, "loopBeats": 8, "patterns": {"p": {"layers": [{"notes": [["H4", 0, 1]]}]}}})",
       "music.json: at patterns.p.layers[0].notes[0][0]: expected a MIDI key"},
      {R"({"tempo": 100, "loopBeats": 8, "patterns": {"p": {"layers": [{"notes": [["C4", 8, 1]]}]}}})",
       "at patterns.p.layers[0].notes[0][1]: expected a start beat within the loop"},
      {R"({"tempo": 100, "loopBeats": 8, "patterns": {"p": {"layers": [{"notes": [["C4", 0, 1, 200]]}]}}})",
       "at patterns.p.layers[0].notes[0][3]: expected a velocity from 1 to 127"},
      {R"({"tempo": 100, "loopBeats": 8, "patterns": {"p": {"layers": [{"notes": [["C4", 0]]}]}}})",
       "at patterns.p.layers[0].notes[0]: expected a note [key, start beat, length in beats, velocity]"},
      {R"({"tempo": 100, "loopBeats": 8, "patterns": {"p": {"layers": [{"programme": 3, "notes": []}]}}})",
       "at patterns.p.layers[0].programme: expected one of the fields"},
      {R"({"tempo": 100, "loopBeats": 8, "patterns": {"p": {"layers": [{"program": 128, "notes": []}]}}})",
       "at patterns.p.layers[0].program: expected a whole number from 0 to 127"},
      {R"({"tempo": 100, "loopBeats": 8, "patterns": {"p": {"layers": [{"drums": true, "notes": []},
          {"drums": true, "notes": []}]}}})",
       "at patterns.p.layers: expected at most one drum layer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doc);
    try {
      ParsePatterns(Json::parse(c.doc), "music.json");
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Measures the left channel alone. Neither time is clamped, so both must lie within the clip, with
// `from` before `to`.
double Rms(const AudioClip& clip, double from, double to) {
  const auto a = static_cast<std::int64_t>(from * clip.rate());
  const auto b = static_cast<std::int64_t>(to * clip.rate());
  double sum = 0.0;
  for (std::int64_t i = a; i < b; ++i) sum += clip.Sample(i, 0) * clip.Sample(i, 0);
  return std::sqrt(sum / static_cast<double>(b - a));
}

TEST(AudioPatterns, ANoteRunningPastTheLoopsEndIsHeardAtItsBeginning) {
  // Two beats at 120 a minute: one second. One note from 0.75 s for half a second.
  const auto patterns = ParsePatterns(Json::parse(R"({"tempo": 120, "loopBeats": 2, "patterns": {
      "wrap": {"volume": 0.5, "layers": [{"program": 80, "reverb": 0, "notes": [["A4", 1.5, 1]]}]}}})"),
                                      "music.json");
  // The note ends at 1.25 s, past the one-second loop, so its last quarter second must be mixed
  // into the start of the clip. Reverb is set to 0 so that no tail fills the gap measured below.
  // The font at kDefaultSoundFont has to be present for this test.
  const auto clip = RenderPattern(patterns[0], kDefaultSoundFont);
  ASSERT_EQ(clip->frames(), 44100);
  const double sounding = Rms(*clip, 0.8, 0.95);
  EXPECT_GT(sounding, 0.05);
  EXPECT_GT(Rms(*clip, 0.0, 0.2), sounding / 3);    // the note's second half
  EXPECT_LT(Rms(*clip, 0.45, 0.7), sounding / 30);  // between the end and the next start
  // The seam is as smooth as the rest of the clip.
  const float seam = std::abs(clip->Sample(0, 0) - clip->Sample(clip->frames() - 1, 0));
  float steepest = 0.0f;
  for (std::int64_t i = 1; i < clip->frames(); ++i)
    steepest = std::max(steepest, std::abs(clip->Sample(i, 0) - clip->Sample(i - 1, 0)));
  // In a loop the last sample is followed by the first. A jump there larger than any step inside
  // the clip would be heard as a click.
  EXPECT_LE(seam, steepest);
}

TEST(AudioPatterns, AMissingSoundFontIsAnError) {
  const auto patterns = ParsePatterns(
      Json::parse(R"({"tempo": 120, "loopBeats": 2, "patterns": {"p": {"layers": [{"notes": [[60, 0, 1]]}]}}})"),
      "music.json");
  // The renderer itself throws; skipping music when there is no font is decided one level up, in
  // LoadSoundBank.
  EXPECT_THROW(RenderPattern(patterns[0], "/nonexistent/font.sf2"), std::runtime_error);
}

}  // namespace
}  // namespace engine
