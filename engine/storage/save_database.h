#pragma once
// The save database: one SQLite file, mendables.db in the save folder, holding the preference
// store and the typed save store. Writes live in memory and reach the disk together, in one
// transaction, at the end of the frame, when the app pauses or quits, and when the database goes.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/world.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/save_store.h"

namespace engine {

class SaveFile;

class SaveDatabase : public WorldService {
 public:
  static constexpr std::string_view kFileName = "mendables.db";

  // Opens (or creates) folder/mendables.db, making the folder when it is missing, and loads
  // both stores. Never fails the game over its disk: a damaged file, or one that is not a
  // database, is moved aside and the stores start empty on a new file; a folder that cannot be
  // written leaves the stores in memory only. Both are logged as errors.
  explicit SaveDatabase(std::filesystem::path folder);
  // Commits what is left.
  ~SaveDatabase() override;
  SaveDatabase(const SaveDatabase&) = delete;
  SaveDatabase& operator=(const SaveDatabase&) = delete;

  // Traces the stores' writes into the world's trace and commits at its Commit stage, when it
  // pauses and when it quits. Attach once, to a world that owns this database or outlives it.
  void Attach(World& world);

  PreferenceStore& prefs() { return prefs_; }
  SaveStore& saves() { return saves_; }

  // Writes every change since the last commit in one transaction; does nothing when nothing
  // changed. False when the changes are not on disk (the write failed, or there is no file).
  // A failed write keeps the changes for the next commit.
  bool Commit();

  // False when the stores run in memory only and nothing will be saved.
  bool persistent() const { return file_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }

 private:
  void Open();
  void OpenAfterDamage(const std::string& reason);
  void CommitAtFrameEnd();

  std::filesystem::path folder_;
  std::filesystem::path path_;
  PreferenceStore prefs_;
  SaveStore saves_;
  std::unique_ptr<SaveFile> file_;
  bool failing_ = false;   // the last write failed; it is logged once, and retried now and then
  int framesToRetry_ = 0;  // frames left before a failing write is tried again
  bool attached_ = false;
  // Hooks and listeners hold this weakly: the world has no way to take them back.
  std::shared_ptr<SaveDatabase*> self_ = std::make_shared<SaveDatabase*>(this);
};

}  // namespace engine
