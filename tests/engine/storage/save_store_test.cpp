/*
 * Exercises SaveStore on its own, with no database behind it: defaults, typed round trips, the
 * trace event a write leaves, and reads under another type than the stored one. The fixture hands
 * the store a recording Trace, so a test can write a value and then look at both the store and the
 * "save" events. The conversion table uses stores without a trace and captures the log instead,
 * because there the warning is what counts.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/storage/save_store.h"

namespace engine {
namespace {

using namespace std::chrono;

WallClock::TimePoint At(const char* iso) { return WallClock::ParseIso8601(iso); }

class StorageSave : public ::testing::Test {
 protected:
  StorageSave() { trace.SetRecording(true); }
  // Declared before the store that holds its address, so it is built first and destroyed last.
  Trace trace;
  SaveStore saves{&trace};
};

// The defaults differ from what a zeroed value would give, so a read that ignored its default
// would show.
TEST_F(StorageSave, MissingKeysReadTheirDefaults) {
  EXPECT_FALSE(saves.Has("x"));
  EXPECT_EQ(saves.GetBool("x", true), true);
  EXPECT_EQ(saves.GetInt("x", -9), -9);
  EXPECT_EQ(saves.GetDouble("x", 2.5), 2.5);
  EXPECT_EQ(saves.GetString("x", "fallback"), "fallback");
  EXPECT_EQ(saves.GetDateTime("x", At("2026-03-01T09:30:00Z")), At("2026-03-01T09:30:00Z"));
  EXPECT_EQ(saves.TypeOf("x"), std::nullopt);
}

// Each type: what is written reads back, and what the trace shows of the write.
struct TracedCase {
  const char* name;
  SaveValue value;
  const char* type;
  // May hold less than the value does: the trace cuts datetimes to milliseconds.
  nlohmann::json json;
};

TEST_F(StorageSave, WritesReadBackAndAreTracedWithTypeAndJson) {
  // The int is -(2^53 + 1), which no double can hold, so it shows that integers are not passed
  // through one. Times before 1970 round down and not towards zero: one nanosecond before the
  // epoch is traced as 23:59:59.999 of the day before, not as 1970 itself.
  const TracedCase cases[] = {
      {"bool", true, "bool", true},
      {"int", std::int64_t{-9007199254740993}, "int", -9007199254740993LL},
      {"float", 0.1, "float", 0.1},
      {"string", std::string("Kéo \"thả\"\n"), "string", "Kéo \"thả\"\n"},
      {"datetime", At("2026-03-01T09:30:00Z") + microseconds(123456), "datetime", "2026-03-01T09:30:00.123Z"},
      {"before1970", At("1969-12-31T23:59:59Z") + microseconds(999999), "datetime", "1969-12-31T23:59:59.999Z"},
      {"early", WallClock::TimePoint{} - nanoseconds(1), "datetime", "1969-12-31T23:59:59.999Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the earlier cases' events so that exactly one is left to find. The store keeps its
    // values, which are read back after the loop.
    trace.ClearRecorded();
    saves.Set(c.name, c.value);
    EXPECT_EQ(saves.TypeOf(c.name), TypeOf(c.value));
    const auto events = trace.Of("save");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["key"], c.name);
    EXPECT_EQ(events[0]["type"], c.type);
    EXPECT_EQ(events[0]["value"], c.json);
  }
  EXPECT_EQ(saves.GetBool("bool"), true);
  EXPECT_EQ(saves.GetInt("int"), -9007199254740993);
  EXPECT_EQ(saves.GetDouble("float"), 0.1);
  EXPECT_EQ(saves.GetString("string"), "Kéo \"thả\"\n");
  // The store still has all six decimals, although the trace showed only .123.
  EXPECT_EQ(saves.GetDateTime("datetime"), At("2026-03-01T09:30:00Z") + microseconds(123456));
}

// Only the trace gives the value up: JSON has no NaN, while the store still returns one.
TEST_F(StorageSave, NonFiniteFloatsAreTracedAsNull) {
  saves.SetDouble("nan", std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(saves.GetDouble("nan")));
  EXPECT_TRUE(trace.Of("save").at(0)["value"].is_null()) << "the trace line must stay valid JSON";
}

// A key holds one value of one type. Once the int is written the text is gone, and a string read
// finds an int, which does not convert, so it gives the default.
TEST_F(StorageSave, AWriteOfAnotherTypeReplacesTheType) {
  saves.SetString("k", "text");
  saves.SetInt("k", 4);
  EXPECT_EQ(saves.TypeOf("k"), SaveType::Int);
  EXPECT_EQ(saves.GetInt("k"), 4);
  EXPECT_EQ(saves.GetString("k", "def"), "def");
}

// Reading under another type: converted only when nothing is lost.
struct ConversionCase {
  const char* name;
  SaveValue stored;
  SaveType read;
  SaveValue expected;  // the default, when it does not convert
  // Needed beside the expected value, which can be the same either way: int 1 and int 2 both read
  // as true, the first by conversion and the second by default. Only the warning tells them apart.
  bool converts;
};

// The defaults here are the ones the table expects for failed conversions, so the two must be
// changed together. Returning a SaveValue makes the comparison cover the type as well as the
// value.
SaveValue ReadAs(const SaveStore& s, SaveType type) {
  switch (type) {
    case SaveType::Bool: return s.GetBool("k", true);
    case SaveType::Int: return s.GetInt("k", -1);
    case SaveType::Float: return s.GetDouble("k", -1.5);
    case SaveType::String: return s.GetString("k", "def");
    case SaveType::DateTime: return s.GetDateTime("k", WallClock::TimePoint{} + hours(1));
  }
  // Reached only by a value outside the enumerators; the function must return something there too.
  return false;
}

TEST(StorageSaveConversion, LosslessReadsConvertAndOthersReadTheDefaultWithOneWarning) {
  const WallClock::TimePoint hour = WallClock::TimePoint{} + hours(1);
  // An int reads as a float only if the double is exact. 2^53 fits, 2^53 + 1 does not, and the
  // int64 maximum would round up to 2^63, whereas the minimum is exactly -2^63.
  const ConversionCase cases[] = {
      {"int 0 as bool", std::int64_t{0}, SaveType::Bool, false, true},
      {"int 1 as bool", std::int64_t{1}, SaveType::Bool, true, true},
      {"int 2 as bool", std::int64_t{2}, SaveType::Bool, true, false},
      {"bool as int", true, SaveType::Int, std::int64_t{1}, true},
      {"int as float", std::int64_t{-42}, SaveType::Float, -42.0, true},
      {"2^53 as float", std::int64_t{9007199254740992}, SaveType::Float, 9007199254740992.0, true},
      {"2^53+1 as float", std::int64_t{9007199254740993}, SaveType::Float, -1.5, false},
      {"int64 max as float", std::numeric_limits<std::int64_t>::max(), SaveType::Float, -1.5, false},
      {"int64 min as float", std::numeric_limits<std::int64_t>::min(), SaveType::Float, -9223372036854775808.0, true},
      {"float as int", 3.0, SaveType::Int, std::int64_t{-1}, false},
      {"bool as float", true, SaveType::Float, -1.5, false},
      {"int as string", std::int64_t{5}, SaveType::String, std::string("def"), false},
      {"string as int", std::string("5"), SaveType::Int, std::int64_t{-1}, false},
      {"string as datetime", std::string("2026-03-01T09:30:00Z"), SaveType::DateTime, hour, false},
      {"datetime as int", WallClock::TimePoint{} + seconds(5), SaveType::Int, std::int64_t{-1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case, since all use the key "k" and a key is warned about once.
    SaveStore saves;
    saves.Set("k", c.stored);
    log::Capture log;
    EXPECT_EQ(ReadAs(saves, c.read), c.expected);
    // The second read must give the same answer without adding a second warning.
    EXPECT_EQ(ReadAs(saves, c.read), c.expected);
    if (c.converts) {
      EXPECT_TRUE(log.Lines().empty());
    } else {
      ASSERT_EQ(log.Lines().size(), 1u) << "one warning per key, however often it is read";
      EXPECT_NE(log.Lines()[0].find("'k'"), std::string::npos) << log.Lines()[0];
    }
  }
}

}  // namespace
}  // namespace engine
