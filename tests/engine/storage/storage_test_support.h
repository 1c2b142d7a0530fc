#pragma once
// What the store tests share: a fresh folder per test, and a second connection that looks at
// the database file the way another process would.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/sqlite.h"

namespace engine::testing {

// A new, empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A connection of its own to a database file; every query sees what has been committed.
class Observer {
 public:
  explicit Observer(const std::filesystem::path& db) : db_(sqlite::Connection::Open(db, false)) {}
  // Rows in both tables together.
  std::int64_t Rows() { return db_.QueryInt("SELECT (SELECT count(*) FROM prefs) + (SELECT count(*) FROM saves)"); }
  // Changes whenever another connection commits.
  std::int64_t DataVersion() { return db_.QueryInt("PRAGMA data_version"); }
  sqlite::Connection& db() { return db_; }

 private:
  sqlite::Connection db_;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace engine::testing
