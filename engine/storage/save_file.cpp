#include "engine/storage/save_file.h"

#include <cmath>
#include <limits>

#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/save_store.h"

namespace engine {
namespace {

constexpr std::int64_t kSchemaVersion = 1;

// No declared type on saves.value: any affinity would turn texts that look like numbers into
// numbers. Keys compare byte for byte, so "Score" and "score" are two keys.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS saves(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;";

std::int64_t ToNanos(WallClock::TimePoint t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

WallClock::TimePoint FromNanos(std::int64_t ns) {
  return WallClock::TimePoint(std::chrono::duration_cast<WallClock::TimePoint::duration>(std::chrono::nanoseconds(ns)));
}

void BindValue(sqlite::Statement& s, int index, const SaveValue& value) {
  struct Visitor {
    sqlite::Statement& s;
    int index;
    void operator()(bool b) const { s.Bind(index, std::int64_t{b ? 1 : 0}); }
    void operator()(std::int64_t i) const { s.Bind(index, i); }
    // SQLite stores a NaN as NULL, so NULL is how a NaN comes back.
    void operator()(double d) const { std::isnan(d) ? s.BindNull(index) : s.Bind(index, d); }
    void operator()(const std::string& text) const { s.Bind(index, std::string_view(text)); }
    void operator()(WallClock::TimePoint t) const { s.Bind(index, ToNanos(t)); }
  };
  std::visit(Visitor{s, index}, value);
}

SaveValue ReadValue(const sqlite::Statement& s, int column, SaveType type) {
  switch (type) {
    case SaveType::Bool: return s.Int(column) != 0;
    case SaveType::Int: return s.Int(column);
    case SaveType::Float: return s.IsNull(column) ? std::numeric_limits<double>::quiet_NaN() : s.Double(column);
    case SaveType::String: return s.Text(column);
    case SaveType::DateTime: return FromNanos(s.Int(column));
  }
  return false;
}

}  // namespace

SaveFile::SaveFile(const std::filesystem::path& path) : db_(sqlite::Connection::Open(path, true)) {
  // A second game (or a tool) reading the file holds it only for moments.
  sqlite3_busy_timeout(db_.get(), 1000);
  // Only reads until the file is known to be ours and whole: a damaged file is kept as it was.
  Check();
  // WAL with full syncs: a commit is on disk when it returns, and a kill at any moment leaves
  // either the old state or the new one, never a torn file.
  journalMode_ = db_.QueryText("PRAGMA journal_mode=WAL");
  db_.Exec("PRAGMA synchronous=FULL");
  if (journalMode_ != "wal")
    log::Warn("save database {} runs in {} journal mode: the file system has no shared memory", path.string(),
              journalMode_);
  MakeSchema();
}

void SaveFile::Check() {
  // A few milliseconds for a file of a game's size, and a damaged page is found now rather than
  // halfway through a game.
  sqlite::Statement check(db_, "PRAGMA quick_check");
  const std::string verdict = check.Step() ? check.Text(0) : std::string("no answer");
  if (verdict != "ok") throw sqlite::Error(SQLITE_CORRUPT, "integrity check failed: " + verdict);
  // A database with tables of our names that are not ours is somebody else's file.
  if (db_.QueryInt("SELECT count(*) FROM sqlite_schema WHERE name IN ('prefs', 'saves')") == 0) return;
  try {
    sqlite::Statement(db_, "SELECT key, value FROM prefs");
    sqlite::Statement(db_, "SELECT key, type, value FROM saves");
  } catch (const sqlite::Error& e) {
    throw sqlite::Error(SQLITE_NOTADB, std::string("not a save database: ") + e.what());
  }
}

void SaveFile::MakeSchema() {
  try {
    db_.Exec("BEGIN IMMEDIATE");
    db_.Exec(kSchema);
    if (db_.QueryInt("PRAGMA user_version") == 0)
      db_.Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    db_.Exec("COMMIT");
  } catch (const sqlite::Error&) {
    Rollback();
    throw;
  }
  putPref_.emplace(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
  putSave_.emplace(db_, "INSERT OR REPLACE INTO saves(key, type, value) VALUES(?1, ?2, ?3)");
}

void SaveFile::LoadInto(PreferenceStore& prefs, SaveStore& saves) {
  sqlite::Statement readPrefs(db_, "SELECT key, value FROM prefs");
  while (readPrefs.Step()) {
    const std::int64_t v = readPrefs.Int(1);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      log::Warn("preference '{}' holds {}, which is no 32-bit integer; ignored", readPrefs.Text(0), v);
      continue;
    }
    prefs.Load(readPrefs.Text(0), static_cast<int>(v));
  }
  sqlite::Statement readSaves(db_, "SELECT key, type, value FROM saves");
  while (readSaves.Step()) {
    const std::string typeName = readSaves.Text(1);
    const auto type = ParseTypeName(typeName);
    if (!type) {
      // Kept in the file untouched: a later version of the game may know the type.
      log::Warn("save key '{}' has unknown type '{}'; ignored", readSaves.Text(0), typeName);
      continue;
    }
    saves.Load(readSaves.Text(0), ReadValue(readSaves, 2, *type));
  }
}

void SaveFile::Write(const PreferenceStore& prefs, const SaveStore& saves) {
  try {
    db_.Exec("BEGIN IMMEDIATE");
    prefs.ForEachChange([&](const std::string& key, int value) {
      putPref_->Bind(1, std::string_view(key)).Bind(2, std::int64_t{value});
      putPref_->Step();
      putPref_->Reset();
    });
    saves.ForEachChange([&](const std::string& key, const SaveValue& value) {
      putSave_->Bind(1, std::string_view(key)).Bind(2, TypeName(engine::TypeOf(value)));
      BindValue(*putSave_, 3, value);
      putSave_->Step();
      putSave_->Reset();
    });
    db_.Exec("COMMIT");
  } catch (const sqlite::Error&) {
    putPref_->Reset();
    putSave_->Reset();
    Rollback();
    throw;
  }
}

void SaveFile::Rollback() {
  // Some failures end the transaction themselves; only roll back one that is still open.
  if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace engine
