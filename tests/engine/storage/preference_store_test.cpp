/*
 * Checks the in-memory store of integer preferences: what it reads back, which writes it traces,
 * and which keys it reports as changed.
 */
#include <gtest/gtest.h>

#include "engine/core/trace.h"
#include "engine/storage/preference_store.h"

namespace engine {
namespace {

class StoragePrefs : public ::testing::Test {
 protected:
  // Recording has to be on before the first write, or the trace would have no events to compare.
  StoragePrefs() { trace.SetRecording(true); }
  Trace trace;
  // Declared after the trace it points to, so the trace is built first and destroyed last.
  PreferenceStore prefs{&trace};
};

// A stored zero and a missing key read the same, so only HasKey tells them apart; reading a key
// doesn't create it.
TEST_F(StoragePrefs, MissingKeyReadsZeroAndIsNotThere) {
  EXPECT_EQ(prefs.GetInt("never"), 0);
  EXPECT_FALSE(prefs.HasKey("never"));
  prefs.SetInt("zero", 0);
  EXPECT_TRUE(prefs.HasKey("zero"));
  EXPECT_FALSE(prefs.HasKey("never"));
}

TEST_F(StoragePrefs, KeysAreCaseSensitive) {
  prefs.SetInt("Score", 1);
  prefs.SetInt("score", 2);
  EXPECT_EQ(prefs.GetInt("Score"), 1);
  EXPECT_EQ(prefs.GetInt("score"), 2);
  EXPECT_FALSE(prefs.HasKey("SCORE"));
}

TEST_F(StoragePrefs, EveryWriteIsTracedEvenWhenUnchanged) {
  prefs.SetInt("level", 3);
  prefs.SetInt("level", 3);
  // The smallest int is written as a subtraction because the literal 2147483648 doesn't fit in an
  // int.
  prefs.SetInt("level", -2147483647 - 1);
  const auto events = trace.Of("pref");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["key"], "level");
  EXPECT_EQ(events[0]["value"], 3);
  EXPECT_EQ(events[1]["value"], 3);
  EXPECT_TRUE(events[2]["value"].is_number_integer());
  EXPECT_EQ(events[2]["value"], -2147483648LL);
}

TEST_F(StoragePrefs, LoadedValuesAreNeitherTracedNorChanges) {
  prefs.Load("fromDisk", 7);
  EXPECT_EQ(prefs.GetInt("fromDisk"), 7);
  EXPECT_FALSE(prefs.HasChanges());
  EXPECT_TRUE(trace.Of("pref").empty());
}

TEST_F(StoragePrefs, ChangesHoldEachWrittenKeyOnceWithItsLatestValue) {
  prefs.Load("untouched", 1);
  prefs.SetInt("a", 1);
  prefs.SetInt("a", 2);
  prefs.SetInt("b", 5);
  std::map<std::string, int> seen;
  // emplace fails on a key it has already seen, so a key visited twice fails the test.
  prefs.ForEachChange([&](const std::string& key, int value) { EXPECT_TRUE(seen.emplace(key, value).second); });
  EXPECT_EQ(seen, (std::map<std::string, int>{{"a", 2}, {"b", 5}}));
  // Forgets which keys changed but keeps their values.
  prefs.ClearChanges();
  EXPECT_FALSE(prefs.HasChanges());
  EXPECT_EQ(prefs.GetInt("a"), 2);
}

}  // namespace
}  // namespace engine
