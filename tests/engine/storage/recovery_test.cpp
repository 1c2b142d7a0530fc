/*
 * Checks what opening a save database does when its file is damaged or belongs to something else.
 * Each case writes chosen bytes under the database's file name and opens a SaveDatabase on that
 * folder. The old bytes must then be found under a new name beside a fresh, writable database,
 * with one logged error that names both files.
 */
#include <random>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/save_database.h"
#include "tests/engine/storage/storage_test_support.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A real save of some size (many pages), closed cleanly, as a launch would leave it.
std::string RealDatabaseBytes() {
  // Declared outside the inner block so that it outlives the database: the file is read only after
  // the database has closed.
  TempFolder dir;
  {
    SaveDatabase db(dir.path());
    // The notes alone hold 400 x 200 = 80000 characters, enough to pass the 64 KB check that the
    // truncated cases build on.
    for (int i = 0; i < 400; ++i) {
      db.prefs().SetInt("level" + std::to_string(i), i);
      db.saves().SetString("note" + std::to_string(i), std::string(200, 'x'));
    }
  }
  return testing::ReadBytes(dir / std::string(SaveDatabase::kFileName));
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string Garbage(std::size_t n) {
  std::mt19937 rng(7);
  std::string bytes(n, '\0');
  for (char& b : bytes) b = static_cast<char>(rng());
  return bytes;
}

// A sound SQLite file, so no check of the file format can reject it; it has to be recognised by
// what it contains.
std::string ForeignDatabaseBytes() {
  TempFolder dir;
  {
    auto db = sqlite::Connection::Open(dir / "other.db", true);
    db.Exec("CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('x', 1);");
  }
  return testing::ReadBytes(dir / "other.db");
}

// The world is here for its trace, where lines logged while a database opens are read back as
// "log" events.
class StorageRecovery : public testing::WorldTest {};

TEST_F(StorageRecovery, ADamagedFileIsMovedAsideAndTheGameStartsOnDefaults) {
  const std::string real = RealDatabaseBytes();
  // Makes sure that each cut below really removes something. An SQLite header takes 100 bytes, so
  // 50 bytes end inside it.
  ASSERT_GT(real.size(), 64u * 1024);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"garbage", Garbage(8192)},
      {"a line of text", "this is not a database\n"},
      {"truncated to half", real.substr(0, real.size() / 2)},
      {"truncated mid-page", real.substr(0, 5000)},
      {"truncated to its first page", real.substr(0, 4096)},
      {"truncated inside the header", real.substr(0, 50)},
      {"someone else's database", ForeignDatabaseBytes()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path file = dir / std::string(SaveDatabase::kFileName);
    testing::WriteBytes(file, c.bytes);
    // Drops the events of earlier cases, so the single error expected below belongs to this one.
    world->trace().ClearRecorded();
    {
      SaveDatabase db(dir.path());
      ASSERT_TRUE(db.persistent());
      EXPECT_FALSE(db.prefs().HasKey("level1"));
      EXPECT_EQ(db.prefs().GetInt("level1"), 0);
      EXPECT_FALSE(db.saves().Has("note1"));
      // This write must reach the new file by the time the block closes the database; it is looked
      // up again at the end of the case.
      db.prefs().SetInt("afterwards", 9);
    }

    std::vector<fs::path> aside;
    // The file is searched for by its prefix because the rest of its name isn't known here.
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename().string().starts_with("mendables.db.corrupt-")) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::ReadBytes(aside[0]), c.bytes) << "the damaged file is kept as it was";

    const auto errors = world->trace().Of("log");
    // Any other logged line, whatever its level, would fail this count too.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["level"], "error");
    const std::string msg = errors[0]["msg"];
    EXPECT_NE(msg.find(file.string()), std::string::npos) << msg;
    EXPECT_NE(msg.find(aside[0].string()), std::string::npos) << msg;

    // The new file is sound: the next launch opens it quietly and finds the new writes.
    log::Capture next;
    SaveDatabase again(dir.path());
    EXPECT_EQ(again.prefs().GetInt("afterwards"), 9);
    // front() is evaluated only when the check fails, and then there is at least one line.
    EXPECT_TRUE(next.Lines().empty()) << next.Lines().front();
  }
}

// The second damaged file must get a name of its own; reusing the first would overwrite it and
// leave one file instead of two.
TEST_F(StorageRecovery, EveryDamagedFileIsKept) {
  TempFolder dir;
  const fs::path file = dir / std::string(SaveDatabase::kFileName);
  testing::WriteBytes(file, Garbage(4096));
  { SaveDatabase db(dir.path()); }
  testing::WriteBytes(file, "second garbage, quite different from the first one");
  { SaveDatabase db(dir.path()); }
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    kept += entry.path().filename().string().starts_with("mendables.db.corrupt-");
  EXPECT_EQ(kept, 2);
}

TEST_F(StorageRecovery, AnEmptyFileIsANewDatabaseNotADamagedOne) {
  TempFolder dir;
  testing::WriteBytes(dir / std::string(SaveDatabase::kFileName), "");
  // Opened before the database, so that it catches a line logged during opening.
  log::Capture log;
  SaveDatabase db(dir.path());
  EXPECT_TRUE(db.persistent());
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine
