#pragma once
// The database file both stores live in: the checks made when it is opened, its schema, and the
// single transaction a commit is. The save database decides what to do when it fails.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/sqlite.h"

namespace engine {

class PreferenceStore;
class SaveStore;

class SaveFile {
 public:
  // Opens (or creates) the file, turns on write-ahead logging with full syncs, checks the file
  // and makes the tables. Throws sqlite::Error; its corrupt() says the file is damaged, is not a
  // database, or is a database that is not a save of ours.
  explicit SaveFile(const std::filesystem::path& path);

  // Puts every stored value into the stores (no trace events, nothing marked changed).
  void LoadInto(PreferenceStore& prefs, SaveStore& saves);
  // Writes both stores' changes in one transaction, or nothing. Throws sqlite::Error after
  // rolling back; the stores keep their changes either way (the caller clears them).
  void Write(const PreferenceStore& prefs, const SaveStore& saves);

  // "wal" unless the file system cannot share memory between connections.
  const std::string& journalMode() const { return journalMode_; }

 private:
  void Check();
  void MakeSchema();
  void Rollback();

  sqlite::Connection db_;
  std::string journalMode_;
  std::optional<sqlite::Statement> putPref_;
  std::optional<sqlite::Statement> putSave_;
};

}  // namespace engine
