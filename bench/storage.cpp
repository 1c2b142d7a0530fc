// What a frame that writes to the stores costs: the in-memory writes, and the one transaction
// (with its fsync) at the end of the frame. And what reading a preference costs.
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/storage/save_database.h"

namespace {

namespace fs = std::filesystem;

// Temporary directory for one benchmark run: the constructor makes it, the destructor deletes it
// with its contents. Each benchmark declares it before its database, so the database is destroyed
// first and the directory goes after it.
class Folder {
 public:
  Folder() {
    // mkdtemp writes the chosen name over the six X's in place, so the pattern has to be a
    // writable string.
    std::string pattern = (fs::temp_directory_path() / "mendables-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Folder() {
    // With an error_code, a failed removal is reported there instead of thrown out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_CommitFrame(benchmark::State& state) {
  Folder folder;
  engine::SaveDatabase db(folder.path());
  std::vector<std::string> keys;
  for (int i = 0; i < state.range(0); ++i) keys.push_back("key" + std::to_string(i));
  int n = 0;
  for (auto _ : state) {
    // A new n each iteration gives every key a value it did not have at the last commit.
    ++n;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // Even indexes go to prefs and odd ones to saves: 10 keys make five writes to each, while a
      // single key writes prefs only.
      if (i % 2 == 0)
        db.prefs().SetInt(keys[i], n);
      else
        db.saves().SetString(keys[i], std::to_string(n));
    }
    if (!db.Commit()) state.SkipWithError("commit failed");
  }
  // The item rate counts keys, not commits: with 100 keys, one iteration adds 100.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CommitFrame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_CommitWithoutChanges(benchmark::State& state) {
  Folder folder;
  engine::SaveDatabase db(folder.path());
  db.prefs().SetInt("a", 1);
  // Commits the setup write before timing starts, so the timed commits find no new write.
  db.Commit();
  for (auto _ : state) benchmark::DoNotOptimize(db.Commit());
}
BENCHMARK(BM_CommitWithoutChanges);

void BM_GetInt(benchmark::State& state) {
  Folder folder;
  engine::SaveDatabase db(folder.path());
  for (int i = 0; i < 1000; ++i) db.prefs().SetInt("IsUnlockLevel" + std::to_string(i), i);
  int sum = 0;
  for (auto _ : state) benchmark::DoNotOptimize(sum += db.prefs().GetInt("IsUnlockLevel500"));
}
BENCHMARK(BM_GetInt);

}  // namespace
