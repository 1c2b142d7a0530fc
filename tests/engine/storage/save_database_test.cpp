/*
 * Writes preferences and saves through SaveDatabase and checks that they reach its SQLite file, at
 * which moment they do, and what is left when no file can be made. The fixture gives a test its
 * own folder, and Attached() ties a database to the test world, whose frames then drive the
 * commits. An Observer on a second connection tells what is really committed, as opposed to what
 * the database still holds in memory. Tests that need no world close the database and open the
 * folder again to read back. The last test stands apart: it sets environment variables and checks
 * the default save folder.
 */
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/save_database.h"
#include "engine/storage/save_dir.h"
#include "tests/engine/storage/storage_test_support.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using testing::Observer;
using testing::TempFolder;

class StorageDatabase : public testing::WorldTest {
 protected:
  // Makes the database a service of the test world and attaches it, so that stepping the world
  // commits what was written. Tests about closing and reopening build a SaveDatabase directly
  // instead, because they must decide when it ends.
  SaveDatabase& Attached() {
    auto& db = world->AddService<SaveDatabase>(folder.path());
    db.Attach(*world);
    return db;
  }
  fs::path File() const { return folder / std::string(SaveDatabase::kFileName); }

  TempFolder folder;
};

// Keys come from the game's data; none of these may be taken for SQL.
const char* const kHostileKeys[] = {"", "it's", "\"quoted\"", "x'); DROP TABLE prefs; --", "?1", "Ñame 名前", "%_"};

// The inner block destroys the first database before the second one opens, so what is read below
// can come only from the file. Where it matters, the read passes a default that differs from the
// stored value, so a lost key cannot pass as a kept one.
TEST_F(StorageDatabase, ValuesOfEveryTypeSurviveACloseAndReopen) {
  // 2026-03-01 09:30 UTC plus 123456789 ns. Doubles of this size are 256 apart, so a time kept as
  // a floating-point number would lose its last digits.
  const WallClock::TimePoint precise = WallClock::TimePoint{} + nanoseconds(1'772'357'400'123'456'789);
  // A negative count with a fraction: 10950 days before 1970 falls in January 1940, and the 7 ms
  // must still count forwards from there.
  const WallClock::TimePoint old = WallClock::TimePoint{} - hours(24 * 365 * 30) + milliseconds(7);
  // The length is given because a constructor taking only the pointer would stop at the zero byte
  // and keep just "a".
  const std::string withNul("a\0b", 3);
  {
    SaveDatabase db(folder.path());
    ASSERT_TRUE(db.persistent());
    db.prefs().SetInt("max", std::numeric_limits<int>::max());
    db.prefs().SetInt("min", std::numeric_limits<int>::min());
    // Two keys that differ only in case must stay two entries; a lookup that ignores case would
    // leave 2 under both.
    db.prefs().SetInt("Case", 1);
    db.prefs().SetInt("case", 2);
    // The keys get 1 to 7 in order. Two keys that fell together would show the wrong number, and
    // none expects 0, which is what an absent preference reads as.
    for (int i = 0; const char* key : kHostileKeys) db.prefs().SetInt(key, ++i);
    db.saves().SetBool("bool", true);
    db.saves().SetBool("false", false);
    db.saves().SetInt("i64max", std::numeric_limits<std::int64_t>::max());
    db.saves().SetInt("i64min", std::numeric_limits<std::int64_t>::min());
    db.saves().SetDouble("tenth", 0.1);
    db.saves().SetDouble("negzero", -0.0);
    db.saves().SetDouble("inf", -std::numeric_limits<double>::infinity());
    db.saves().SetDouble("nan", std::numeric_limits<double>::quiet_NaN());
    db.saves().SetDouble("tiny", std::numeric_limits<double>::denorm_min());
    db.saves().SetString("empty", "");
    // Must come back with its leading zeros; a column that turned numeric text into numbers would
    // give 42.
    db.saves().SetString("number-like", "0042");
    db.saves().SetString("nul", withNul);
    db.saves().SetString("unicode", "Thợ sửa 🔧");
    db.saves().SetDateTime("precise", precise);
    db.saves().SetDateTime("old", old);
    for (const char* key : kHostileKeys) db.saves().SetString(key, key);
    EXPECT_TRUE(db.Commit());
  }
  SaveDatabase db(folder.path());
  EXPECT_EQ(db.prefs().GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(db.prefs().GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(db.prefs().GetInt("Case"), 1);
  EXPECT_EQ(db.prefs().GetInt("case"), 2);
  for (int i = 0; const char* key : kHostileKeys) EXPECT_EQ(db.prefs().GetInt(key), ++i) << key;
  EXPECT_EQ(db.saves().TypeOf("bool"), SaveType::Bool);
  EXPECT_TRUE(db.saves().GetBool("bool"));
  EXPECT_EQ(db.saves().TypeOf("false"), SaveType::Bool);
  EXPECT_FALSE(db.saves().GetBool("false", true));
  EXPECT_EQ(db.saves().GetInt("i64max"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(db.saves().GetInt("i64min"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(db.saves().GetDouble("tenth"), 0.1);
  // -0.0 == 0.0 holds, so comparing values would prove nothing; only the sign bit tells them
  // apart. The default 1.0 has that bit clear, so a lost key fails too.
  EXPECT_TRUE(std::signbit(db.saves().GetDouble("negzero", 1.0)));
  EXPECT_EQ(db.saves().GetDouble("inf"), -std::numeric_limits<double>::infinity());
  // SQLite stores a NaN as NULL, so the type is checked as well as the value: the entry must still
  // be a float and not count as absent.
  EXPECT_EQ(db.saves().TypeOf("nan"), SaveType::Float);
  EXPECT_TRUE(std::isnan(db.saves().GetDouble("nan")));
  EXPECT_EQ(db.saves().GetDouble("tiny"), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(db.saves().TypeOf("empty"), SaveType::String);
  EXPECT_EQ(db.saves().GetString("empty", "def"), "");
  EXPECT_EQ(db.saves().GetString("number-like"), "0042");
  EXPECT_EQ(db.saves().GetString("nul"), withNul);
  EXPECT_EQ(db.saves().GetString("unicode"), "Thợ sửa 🔧");
  EXPECT_EQ(db.saves().GetDateTime("precise"), precise);
  EXPECT_EQ(db.saves().GetDateTime("old"), old);
  for (const char* key : kHostileKeys) EXPECT_EQ(db.saves().GetString(key), key);
  EXPECT_FALSE(db.prefs().HasChanges() || db.saves().HasChanges()) << "loading is not writing";
}

// Writes are made in three different stages, and the Destroy hook then counts rows from the second
// connection. It must find 0 although the writes are already readable through the database itself;
// after the step all three rows are there.
TEST_F(StorageDatabase, TheWritesOfAFrameLandTogetherAtItsEnd) {
  SaveDatabase& db = Attached();
  Observer other(File());
  // Stays empty if the hook does not run, and an empty optional does not equal 0, so a skipped
  // hook fails the test.
  std::optional<std::int64_t> rowsBeforeCommit;
  world->AddHook(Stage::Update, [&] { db.prefs().SetInt("coins", 10); });
  world->AddHook(Stage::Late, [&] { db.saves().SetString("character", "bear"); });
  world->AddHook(Stage::EndOfFrame, [&] { db.saves().SetBool("tutorial", true); });
  world->AddHook(Stage::Destroy, [&] { rowsBeforeCommit = other.Rows(); });
  EXPECT_EQ(db.prefs().GetInt("coins"), 0);
  world->Step();
  EXPECT_EQ(rowsBeforeCommit, 0) << "nothing reaches the file before the commit stage";
  EXPECT_EQ(other.Rows(), 3);
  EXPECT_EQ(db.prefs().GetInt("coins"), 10) << "reads see writes at once";
}

TEST_F(StorageDatabase, FramesWithoutWritesTouchNothing) {
  SaveDatabase& db = Attached();
  Observer other(File());
  // One real write is committed first, so that the version taken below is a settled baseline.
  db.prefs().SetInt("a", 1);
  world->Step();
  // SQLite's data_version can be compared only between readings on the same connection, which is
  // why one Observer takes them all.
  const auto version = other.DataVersion();
  Frames(10);
  EXPECT_EQ(other.DataVersion(), version);
  db.prefs().SetInt("a", 1);
  world->Step();
  EXPECT_NE(other.DataVersion(), version) << "a write of an unchanged value is still written";
}

TEST_F(StorageDatabase, PauseQuitAndDestructionCommitWithoutAFrame) {
  struct Case {
    const char* name;
    // Takes the optional itself so that the destruction case can end the database. The lambdas
    // capture nothing, which lets them convert to this plain function pointer.
    void (*trigger)(World&, std::optional<SaveDatabase>&);
  };
  const Case cases[] = {
      {"pause", [](World& w, std::optional<SaveDatabase>&) { w.Pause(true); }},
      {"quit", [](World& w, std::optional<SaveDatabase>&) { w.Quit(); }},
      {"destruction", [](World&, std::optional<SaveDatabase>& db) { db.reset(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world and folder, since a quit or a destroyed database cannot be
    // taken back for the next one.
    World w;
    TempFolder dir;
    std::optional<SaveDatabase> db(std::in_place, dir.path());
    db->Attach(w);
    Observer other(dir / std::string(SaveDatabase::kFileName));
    db->prefs().SetInt("level", 4);
    db->saves().SetDouble("volume", 0.5);
    // Both writes are still pending here, so the two rows found below were committed by the
    // trigger and nothing else.
    EXPECT_EQ(other.Rows(), 0);
    c.trigger(w, db);
    EXPECT_EQ(other.Rows(), 2);
    // Does nothing after the destruction case, where the optional is already empty.
    db.reset();  // before the world it is attached to
  }
}

// No frame is stepped: the events appear at the write, not at the commit. Preferences and saves go
// under separate event names, and a datetime is printed with milliseconds even when they are zero.
TEST_F(StorageDatabase, WritesAreTracedIntoTheAttachedWorld) {
  SaveDatabase& db = Attached();
  db.prefs().SetInt("sound", 1);
  db.saves().SetDateTime("lastPlayed", WallClock::ParseIso8601("2026-03-01T09:30:00Z"));
  const auto prefs = world->trace().Of("pref");
  ASSERT_EQ(prefs.size(), 1u);
  EXPECT_EQ(prefs[0]["key"], "sound");
  EXPECT_EQ(prefs[0]["value"], 1);
  const auto saves = world->trace().Of("save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["type"], "datetime");
  EXPECT_EQ(saves[0]["value"], "2026-03-01T09:30:00.000Z");
}

// Neither "a" nor "b" exists beforehand. Nothing calls Commit either, so the value read back at
// the end was written when the first database was destroyed.
TEST_F(StorageDatabase, AMissingSaveFolderIsMade) {
  const fs::path nested = folder / "a" / "b";
  {
    SaveDatabase db(nested);
    EXPECT_TRUE(db.persistent());
    db.prefs().SetInt("k", 5);
  }
  EXPECT_TRUE(fs::exists(nested / std::string(SaveDatabase::kFileName)));
  EXPECT_EQ(SaveDatabase(nested).prefs().GetInt("k"), 5);
}

TEST_F(StorageDatabase, AnUnusableFolderRunsInMemoryAndSaysSo) {
  struct Case {
    const char* name;
    fs::path (*make)(const fs::path& tmp);  // the save folder to use
  };
  const Case cases[] = {
      {"folder under a file",
       [](const fs::path& tmp) {
         testing::WriteBytes(tmp / "file", "x");
         return tmp / "file" / "saves";
       }},
      {"database name taken by a folder",
       [](const fs::path& tmp) {
         fs::create_directories(tmp / "saves" / std::string(SaveDatabase::kFileName));
         return tmp / "saves";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    const fs::path dir = c.make(tmp.path());
    // Cleared for each case, so that the single event expected below belongs to this database. The
    // capture must also start before the constructor, which is where the error is logged.
    world->trace().ClearRecorded();
    log::Capture log;
    SaveDatabase db(dir);
    EXPECT_FALSE(db.persistent());
    EXPECT_TRUE(log.Contains(dir.string())) << "the error names the place";
    EXPECT_TRUE(log.Contains("will not be saved"));
    const auto logged = world->trace().Of("log");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["level"], "error");
    db.prefs().SetInt("k", 3);
    db.saves().SetString("s", "in memory");
    // Reports failure because nothing reached a disk, yet the values stay readable for the rest of
    // the session.
    EXPECT_FALSE(db.Commit());
    EXPECT_EQ(db.prefs().GetInt("k"), 3);
    EXPECT_EQ(db.saves().GetString("s"), "in memory");
  }
}

// Only an absolute XDG_DATA_HOME is followed; unset, empty and relative values all lead to
// .local/share under HOME.
TEST(StorageSaveDir, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;  // null: unset
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/x", "/home/p", "/data/x/mendables"},
      {nullptr, "/home/p", "/home/p/.local/share/mendables"},
      {"", "/home/p", "/home/p/.local/share/mendables"},
      {"relative/dir", "/home/p", "/home/p/.local/share/mendables"},
  };
  // getenv returns pointers into the environment, which setenv may overwrite, so both values are
  // copied before the loop changes them.
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::optional<std::string> xdgBefore = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
  const std::optional<std::string> homeBefore = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(DefaultSaveDir(), fs::path(c.expected));
  }
  // The environment belongs to the whole process, so later tests would see these changes. An empty
  // optional means the variable was unset, which is not the same as empty. The loop uses EXPECT
  // and not ASSERT, so a failed case still gets here.
  xdgBefore ? setenv("XDG_DATA_HOME", xdgBefore->c_str(), 1) : unsetenv("XDG_DATA_HOME");
  homeBefore ? setenv("HOME", homeBefore->c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace engine
