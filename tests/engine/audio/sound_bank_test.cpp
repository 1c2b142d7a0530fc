/*
 * Checks loading a whole sound bank: a bank file with effects and links to pattern files is
 * parsed, each clip is taken from the cache folder or rendered, and the result fills a clip
 * library. SoundBankTest builds a small bank in a temporary folder, and its tests load it
 * repeatedly into fresh libraries that share one cache, reading the report to see what was
 * rendered. GameSoundBank loads the game's own bank once and checks properties of its clips, such
 * as peaks, lengths and clean loop seams.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/audio/clip_cache.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_fixture.h"

namespace engine {
namespace {

using testing::TempFolder;

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// caller loads it. An existing file is replaced.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

bool SameSamples(const AudioClip& a, const AudioClip& b) {
  // The frame counts are compared first, so that std::equal cannot read past the end of the second
  // clip.
  return a.frames() == b.frames() && std::equal(a.samples().begin(), a.samples().end(), b.samples().begin());
}

// A small bank of two effects and a one-second pattern, in a folder of its own.
class SoundBankTest : public ::testing::Test {
 protected:
  SoundBankTest() {
    WriteBank();
    options.bank = folder.path() / "bank.json";
    options.cacheFolder = folder.path() / "cache";
  }
  // Also called by a test in the middle of its run, to put both files back after it has
  // overwritten one.
  void WriteBank() {
    Write(folder.path() / "bank.json", R"({"patterns": ["tune.json"], "effects": {
        "click": {"length": 0.05, "layers": [{"wave": "sine", "freq": 1500, "to": 800}]},
        "hiss": {"length": 0.2, "layers": [{"wave": "noise", "highpass": 3000}]}}})");
    Write(folder.path() / "tune.json", R"({"tempo": 120, "loopBeats": 2, "patterns": {
        "tune": {"layers": [{"program": 0, "notes": [["C4", 0, 1], ["G4", 1, 1]]}]}}})");
  }
  // Every call uses the same options and therefore the same cache folder, so a second call with a
  // new library sees what the first one stored.
  SoundBankReport Load(ClipLibrary& library) { return LoadSoundBank(library, options); }

  TempFolder folder;
  SoundBankOptions options;
};

TEST_F(SoundBankTest, AWarmStartReadsTheCacheAndGivesTheSameSamples) {
  ClipLibrary cold, warm;
  const auto first = Load(cold);
  EXPECT_EQ(first.effects, 2);
  EXPECT_EQ(first.music, 1);
  EXPECT_EQ(first.rendered, 3);
  // The new library holds nothing yet, so all three clips have to come from disk. The comparison
  // below is exact, not approximate.
  const auto second = Load(warm);
  EXPECT_EQ(second.fromCache, 3);
  EXPECT_EQ(second.rendered, 0);
  for (const char* name : {"click", "hiss", "tune"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(warm.Find(name));
    EXPECT_TRUE(SameSamples(*cold.Find(name), *warm.Find(name)));
  }
}

TEST_F(SoundBankTest, ADamagedCacheEntryIsRenderedAgain) {
  ClipLibrary original;
  Load(original);
  const ClipRef tune = original.Find("tune");
  struct Damage {
    const char* what;
    void (*apply)(const std::filesystem::path&);
  };
  const Damage damages[] = {
      {"a flipped sample",
       [](const std::filesystem::path& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         // This changes one byte and leaves the file's size as it was, so a check of the length
         // alone would not notice it.
         f.seekp(1000);
         f.put('\x55');
       }},
      {"cut short", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 5000); }},
      {"empty", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 0); }},
      {"a huge frame count",
       [](const std::filesystem::path& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(16);
         // Read with the low byte first this is 2^63 - 1, the largest signed 64-bit number, which
         // overflows as soon as it is multiplied by a channel count or sample size.
         f.write("\xff\xff\xff\xff\xff\xff\xff\x7f", 8);
       }},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    std::filesystem::path entry;
    // An entry's file name starts with the clip's name and a dash. The entry is looked up anew for
    // each kind of damage, and each round depends on the previous load having written a good file
    // again.
    for (const auto& e : std::filesystem::directory_iterator(*options.cacheFolder))
      if (e.path().filename().string().starts_with("tune-")) entry = e.path();
    ASSERT_FALSE(entry.empty());
    d.apply(entry);
    ClipLibrary again;
    const auto report = Load(again);
    // Damage to one entry costs one render; the two effects still come from the cache.
    EXPECT_EQ(report.rendered, 1);
    EXPECT_EQ(report.fromCache, 2);
    EXPECT_TRUE(SameSamples(*again.Find("tune"), *tune));
  }
}

TEST_F(SoundBankTest, AChangedRecipeMissesAndReplacesItsOldEntry) {
  ClipLibrary before;
  Load(before);
  // The click's start frequency goes from 1500 to 1200 and nothing else changes, so the other two
  // clips must still be found in the cache.
  Write(folder.path() / "bank.json", R"({"patterns": ["tune.json"], "effects": {
      "click": {"length": 0.05, "layers": [{"wave": "sine", "freq": 1200, "to": 800}]},
      "hiss": {"length": 0.2, "layers": [{"wave": "noise", "highpass": 3000}]}}})");
  ClipLibrary after;
  const auto report = Load(after);
  EXPECT_EQ(report.rendered, 1);
  EXPECT_FALSE(SameSamples(*before.Find("click"), *after.Find("click")));
  int clickEntries = 0;
  for (const auto& e : std::filesystem::directory_iterator(*options.cacheFolder))
    clickEntries += e.path().filename().string().starts_with("click-") ? 1 : 0;
  // The entry for the old recipe must be gone, or the folder would grow with every edit of a
  // sound.
  EXPECT_EQ(clickEntries, 1);
}

TEST_F(SoundBankTest, WithoutASoundFontTheEffectsStillLoad) {
  options.soundFont = (folder.path() / "missing.sf2").string();
  // The capture has to exist before the load, since the message is logged while loading.
  log::Capture log;
  ClipLibrary library;
  // A missing font is not an error at this level: the load returns normally, logs the reason and
  // leaves out the pattern clips.
  const auto report = Load(library);
  EXPECT_EQ(report.effects, 2);
  EXPECT_EQ(report.music, 0);
  EXPECT_TRUE(library.Find("click"));
  EXPECT_FALSE(library.Find("tune"));
  EXPECT_TRUE(log.Contains("no sound font"));
}

TEST_F(SoundBankTest, ABrokenFileAddsNothingAndSaysWhere) {
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  };
  // Effects and patterns share one set of names, so an effect called tune collides with the
  // pattern of that name although they stand in different files. Errors inside a pattern file name
  // that file, not the bank which lists it.
  const Case cases[] = {
      {"bank.json", R"({"effects": {"click": {"length": 0.05, "layers": [{"wave": "sine", "freq": "high"}]}}})",
       "bank.json: at effects.click.layers[0].freq: expected a number from 1 to 20000"},
      {"bank.json", R"({"effects": {}, "patterns": ["nowhere.json"]})", "nowhere.json: at (file): expected a readable"},
      {"bank.json", R"({"effects": {"tune": {"length": 0.05, "layers": [{"wave": "sine", "freq": 100}]}},
          "patterns": ["tune.json"]})",
       "expected clip names used once, \"tune\" is named twice"},
      {"bank.json", R"({"effects": {}, "sounds": {}})", "bank.json: at sounds: expected one of the fields"},
      {"tune.json", R"({"tempo": 120, "loopBeats": 2, "patterns": {"tune": {"layers": [{"notes": [["C4", 0]]}]}}})",
       "tune.json: at patterns.tune.layers[0].notes[0]: expected a note"},
      {"bank.json", "{\"effects\": ", "bank.json: at (file): expected valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Restores both files first, because the previous case may have broken the other one.
    WriteBank();
    Write(folder.path() / c.file, c.text);
    ClipLibrary library;
    try {
      Load(library);
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // A bank is loaded entirely or not at all: even valid effects are not added when something
    // else in it is wrong.
    EXPECT_EQ(library.size(), 0u);
  }
}

// The bank the game ships, rendered without a cache.
class GameSoundBank : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the tests share one rendered library and read
  // it through a const reference. If the variable is missing, the assertion returns early and
  // library_ stays null.
  static void SetUpTestSuite() {
    const char* assets = std::getenv("MENDABLES_ASSETS");
    ASSERT_NE(assets, nullptr) << "tests run with MENDABLES_ASSETS set";
    SoundBankOptions options;
    options.bank = std::filesystem::path(assets) / "sound" / "bank.json";
    options.cacheFolder = std::filesystem::path();
    library_ = new ClipLibrary();
    LoadSoundBank(*library_, options);
  }
  static void TearDownTestSuite() {
    delete library_;
    library_ = nullptr;
  }
  static const ClipLibrary& library() { return *library_; }

 private:
  static ClipLibrary* library_;
};
// A static data member needs this definition outside the class; the pointer is null until the
// suite's setup fills it.
ClipLibrary* GameSoundBank::library_ = nullptr;

double Peak(const AudioClip& clip) {
  int peak = 0;
  // Samples are widened to int because the magnitude of -32768 does not fit in 16 bits. That one
  // value gives a result just above 1.
  for (std::int16_t s : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak / 32767.0;
}

// These must match the clip names in the bank exactly, including case. Two tests below go through
// the list.
const char* const kCharacters[] = {"Dragon", "Creamy",   "Pinki",  "Clurk",  "Bandy", "Garnold", "Grew",
                                   "Weldy",  "Ice",      "Jelly",  "LossPC", "Tele",  "Vineria", "Wenda",
                                   "Raddy",  "Negative", "Tunner", "Riley",  "Planta"};

TEST_F(GameSoundBank, EveryClipTheSoundAndMusicPlayersNameIsThereAndAudible) {
  const char* const names[] = {"btnNormal", "btnConfirm",  "btnClose",     "btnStep",      "winPopup",
                               "losePopup", "normalPopup", "stepComplete", "claw",         "eatFruit",
                               "swallow",   "changeColor", "walk",         "die",          "hat",
                               "arrow",     "musicHome",   "musicGame",    "musicMiniGame"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const ClipRef clip = library().Find(name);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.05);
    // Levelled by the renderer: loud enough to hear, never clipped.
    EXPECT_GT(Peak(*clip), 0.3);
    EXPECT_LT(Peak(*clip), 0.95);
  }
}

TEST_F(GameSoundBank, TheMusicMixPartsAreOneLoopOfExactlyTheSameLength) {
  for (const char* name : kCharacters) {
    SCOPED_TRACE(name);
    const ClipRef clip = library().Find(name);
    ASSERT_TRUE(clip);
    // 211680 frames at 44100 a second are 4.8 s. Parts started together stay aligned on every pass
    // only while their frame counts are equal; a single extra frame would add up with each loop.
    EXPECT_EQ(clip->frames(), 211680);
    EXPECT_DOUBLE_EQ(clip->length(), 4.8);
    EXPECT_GT(Peak(*clip), 0.3);
  }
}

TEST_F(GameSoundBank, MusicAndPartsLoopWithoutAClick) {
  std::vector<const char*> loops(std::begin(kCharacters), std::end(kCharacters));
  loops.insert(loops.end(), {"musicHome", "musicGame", "musicMiniGame"});
  for (const char* name : loops) {
    SCOPED_TRACE(name);
    const ClipRef clip = library().Find(name);
    ASSERT_TRUE(clip);
    // Crossing from the last sample to the first is no bigger a step than the clip takes anywhere.
    for (int c = 0; c < 2; ++c) {
      const float seam = std::abs(clip->Sample(0, c) - clip->Sample(clip->frames() - 1, c));
      float steepest = 0.0f;
      for (std::int64_t i = 1; i < clip->frames(); ++i)
        steepest = std::max(steepest, std::abs(clip->Sample(i, c) - clip->Sample(i - 1, c)));
      EXPECT_LE(seam, steepest);
    }
  }
}

}  // namespace
}  // namespace engine
