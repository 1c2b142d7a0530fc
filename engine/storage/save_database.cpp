#include "engine/storage/save_database.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/save_file.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// A frame's worth of failing writes would flood the log and the disk: after a failure the
// frame-end commit tries again about once a second (pause and quit always try).
constexpr int kRetryFrames = 60;

// SQLite's companions of a database file.
constexpr std::string_view kCompanions[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& p, std::string_view suffix) { return fs::path(p.string() + std::string(suffix)); }

// mendables.db.corrupt-20260301T093000Z, with -2, -3 ... when that name is taken.
fs::path AsidePath(const fs::path& path) {
  using namespace std::chrono;
  const auto now = floor<seconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day ymd{day};
  const hh_mm_ss hms{now - day};
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  const fs::path base = WithSuffix(path, std::string(".corrupt-") + stamp);
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec); ++n)
    aside = WithSuffix(base, "-" + std::to_string(n));
  return aside;
}

}  // namespace

SaveDatabase::SaveDatabase(fs::path folder) : folder_(std::move(folder)), path_(folder_ / kFileName) { Open(); }

SaveDatabase::~SaveDatabase() { Commit(); }

void SaveDatabase::Open() {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    log::Error("cannot make the save folder {} ({}); progress will not be saved", folder_.string(), ec.message());
    return;
  }
  try {
    file_ = std::make_unique<SaveFile>(path_);
    file_->LoadInto(prefs_, saves_);
  } catch (const sqlite::Error& e) {
    file_.reset();
    if (e.corrupt()) return OpenAfterDamage(e.what());
    log::Error("cannot open the save database {} ({}); progress will not be saved", path_.string(), e.what());
  }
}

void SaveDatabase::OpenAfterDamage(const std::string& reason) {
  // Whatever was read before the damage showed is dropped: the game starts on defaults.
  prefs_ = PreferenceStore();
  saves_ = SaveStore();
  // The damaged file is kept for whoever wants to look at it, its log beside it.
  const fs::path aside = AsidePath(path_);
  std::error_code ec;
  fs::rename(path_, aside, ec);
  if (ec) {
    log::Error("the save database {} is damaged ({}) and could not be moved to {} ({}); progress will not be saved",
               path_.string(), reason, aside.string(), ec.message());
    return;
  }
  for (std::string_view companion : kCompanions) {
    std::error_code ignored;
    if (fs::exists(WithSuffix(path_, companion), ignored))
      fs::rename(WithSuffix(path_, companion), WithSuffix(aside, companion), ignored);
  }
  log::Error("the save database {} is damaged ({}); moved it to {} and starting on defaults", path_.string(), reason,
             aside.string());
  try {
    file_ = std::make_unique<SaveFile>(path_);
  } catch (const sqlite::Error& e) {
    log::Error("cannot make a new save database {} ({}); progress will not be saved", path_.string(), e.what());
  }
}

void SaveDatabase::Attach(World& world) {
  if (attached_) throw std::logic_error("the save database is attached to a world already");
  attached_ = true;
  prefs_.SetTrace(&world.trace());
  saves_.SetTrace(&world.trace());
  std::weak_ptr<SaveDatabase*> self = self_;
  world.AddHook(Stage::Commit, [self] {
    if (auto db = self.lock()) (*db)->CommitAtFrameEnd();
  });
  world.AddPauseListener([self](bool paused) {
    if (auto db = self.lock(); db && paused) (*db)->Commit();
  });
  world.AddQuitListener([self] {
    if (auto db = self.lock()) (*db)->Commit();
  });
}

void SaveDatabase::CommitAtFrameEnd() {
  if (failing_ && --framesToRetry_ > 0) return;
  Commit();
}

bool SaveDatabase::Commit() {
  if (!prefs_.HasChanges() && !saves_.HasChanges()) return file_ != nullptr;
  if (!file_) {
    // In memory only: the values are where they will ever be.
    prefs_.ClearChanges();
    saves_.ClearChanges();
    return false;
  }
  try {
    file_->Write(prefs_, saves_);
  } catch (const sqlite::Error& e) {
    if (!failing_) log::Error("could not save progress to {} ({}); will try again", path_.string(), e.what());
    failing_ = true;
    framesToRetry_ = kRetryFrames;
    return false;
  }
  if (failing_) log::Info("progress saved to {} again", path_.string());
  failing_ = false;
  prefs_.ClearChanges();
  saves_.ClearChanges();
  return true;
}

}  // namespace engine
