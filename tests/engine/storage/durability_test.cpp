// A process killed at any moment must leave a whole store holding everything it committed. A
// child writes a frame at a time and tells us each committed frame; we kill it when we like.
#include <csignal>
#include <random>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/save_database.h"
#include "tests/engine/storage/storage_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool WriteAll(int fd, const void* data, std::size_t n) {
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t w = write(fd, p, n);
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t n) {
  auto* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t r = read(fd, p, n);
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
  }
  return true;
}

// The child: frame after frame, the same number under several keys of both stores, and a key
// of its own per frame; the number goes down the pipe once its frame is committed.
[[noreturn]] void WriteUntilKilled(const fs::path& folder, int out) {
  log::SetConsoleLevel(log::Level::Error);
  World world;
  auto& db = world.AddService<SaveDatabase>(folder);
  db.Attach(world);
  if (!db.persistent()) _exit(3);
  int n = db.prefs().GetInt("a");
  world.AddHook(Stage::Update, [&] {
    ++n;
    db.prefs().SetInt("a", n);
    db.saves().SetInt("frame" + std::to_string(n), n);
    db.saves().SetString("last", std::to_string(n));
    db.prefs().SetInt("b", n);
  });
  for (;;) {
    world.Step();
    if (!WriteAll(out, &n, sizeof n)) _exit(4);
  }
}

TEST(StorageDurability, AKilledWriterLosesNothingItCommittedAndLeavesAWholeFile) {
  testing::TempFolder folder;
  const fs::path file = folder / std::string(SaveDatabase::kFileName);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::set<int> committed;

  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      WriteUntilKilled(folder.path(), fds[1]);
    }
    close(fds[1]);
    // Killed after a random number of frames, the first round possibly before it opened the file.
    const int frames = std::uniform_int_distribution<int>(round == 0 ? 0 : 1, 150)(rng);
    int n = 0;
    for (int i = 0; i < frames && ReadAll(fds[0], &n, sizeof n); ++i) committed.insert(n);
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Whatever it reported before it died was committed too.
    while (ReadAll(fds[0], &n, sizeof n)) committed.insert(n);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself: " << status;

    if (fs::exists(file)) {
      auto other = sqlite::Connection::Open(file, false);
      EXPECT_EQ(other.QueryText("PRAGMA integrity_check"), "ok");
    }
    log::Capture log;
    SaveDatabase db(folder.path());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    const int a = db.prefs().GetInt("a");
    EXPECT_EQ(db.prefs().GetInt("b"), a) << "a frame is committed whole or not at all";
    EXPECT_EQ(db.saves().GetString("last", "0"), std::to_string(a));
    if (!committed.empty()) {
      EXPECT_GE(a, *committed.rbegin());
    }
    for (int frame : committed) ASSERT_EQ(db.saves().GetInt("frame" + std::to_string(frame), -1), frame);
  }
  EXPECT_GT(committed.size(), 0u);
}

}  // namespace
}  // namespace engine
