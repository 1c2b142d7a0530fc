/*
 * Keeps each rendered clip as one file: a 32-byte header, then the raw interleaved 16-bit stereo
 * samples. Store and Load both reach it through PathOf, so an entry is found again only under the
 * same name and key. Store writes a partial file, renames it into place and then removes the
 * clip's entries under other keys. Load returns a clip only after magic, key, file size and
 * checksum all agree.
 */
#include "engine/audio/clip_cache.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace engine {
namespace {

constexpr std::array<char, 8> kMagic = {'M', 'N', 'D', 'C', 'L', 'I', 'P', '1'};

// Written and read as raw bytes, so the order and width of these fields are the file format, in
// the machine's own byte order.
struct Header {
  std::array<char, 8> magic;
  std::uint64_t key;
  std::uint64_t frames;
  std::uint64_t checksum;
};
static_assert(sizeof(Header) == 32);

// Word-at-a-time so that checking 30 MB of music costs a few milliseconds.
std::uint64_t Checksum(const std::int16_t* samples, std::size_t count) {
  // Starting from the count makes the length part of the checksum.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ count;
  const std::size_t words = count / 4;
  for (std::size_t i = 0; i < words; ++i) {
    std::uint64_t w;
    std::memcpy(&w, samples + i * 4, sizeof(w));
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  // The one to three samples left after the last whole word; the cast keeps a negative sample from
  // sign-extending over the upper bits.
  for (std::size_t i = words * 4; i < count; ++i) h = (h ^ static_cast<std::uint16_t>(samples[i])) * 0x100000001B3ull;
  return h;
}

// Clip names become file names: keep them plain.
std::string FileStem(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
  return out;
}

}  // namespace

ClipCache::ClipCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path ClipCache::DefaultFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "mendables" / "clips";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache" / "mendables" / "clips";
  return {};
}

std::uint64_t ClipCache::KeyOf(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::filesystem::path ClipCache::PathOf(const std::string& name, std::uint64_t key) const {
  // The key is padded to 16 hex digits; the clean-up in Store relies on that fixed width.
  return folder_ / fmt::format("{}-{:016x}.clip", FileStem(name), key);
}

ClipRef ClipCache::Load(const std::string& name, std::uint64_t key) const {
  if (folder_.empty()) return nullptr;
  std::ifstream in(PathOf(name, key), std::ios::binary);
  if (!in) return nullptr;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof(h)) || h.magic != kMagic || h.key != key) return nullptr;
  // The size must match before anything is allocated: a damaged header cannot ask for gigabytes.
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(in.tellg());
  // A frame is two 16-bit samples, 4 bytes, so 100 frames need a file of exactly 432 bytes. The
  // division comes first so that a huge frame count cannot overflow the multiplication and slip
  // through.
  if (h.frames > (size - sizeof(h)) / 4 || size != sizeof(h) + h.frames * 4) return nullptr;
  in.seekg(sizeof(h));
  std::vector<std::int16_t> samples(h.frames * 2);
  if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(h.frames * 4))) return nullptr;
  if (Checksum(samples.data(), samples.size()) != h.checksum) return nullptr;
  return std::make_shared<const AudioClip>(name, std::move(samples));
}

// Without a folder it returns false and leaves `whyNot` untouched.
bool ClipCache::Store(const AudioClip& clip, std::uint64_t key, std::string* whyNot) const {
  if (folder_.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const auto path = PathOf(clip.name(), key);
  // A name of our own for the partial file: other threads or processes may store the same clip.
  const auto partial =
      path.string() + fmt::format(".{:x}-{:x}.part", std::hash<std::thread::id>{}(std::this_thread::get_id()),
                                  std::chrono::steady_clock::now().time_since_epoch().count());
  const auto samples = clip.samples();
  Header h{kMagic, key, static_cast<std::uint64_t>(clip.frames()), Checksum(samples.data(), samples.size())};
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof(h));
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size_bytes()));
    // A failed open or write leaves the stream in a failed state, so this one test covers all the
    // steps above. The enclosing block closes the file before the rename.
    if (!out.flush()) {
      if (whyNot) *whyNot = "cannot write " + partial;
      std::filesystem::remove(partial, ec);
      return false;
    }
  }
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    if (whyNot) *whyNot = "cannot write " + path.string() + ": " + ec.message();
    std::filesystem::remove(partial, ec);
    return false;
  }
  // Entries of this clip under older keys will never be read again. Other threads may be
  // storing their clips meanwhile, so the walk tolerates a changing folder.
  const std::string prefix = FileStem(clip.name()) + "-";
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    // The length test (16 hex digits plus ".clip") spares clips whose names merely begin alike:
    // storing "boom" must not delete "boom-big-<key>.clip", which is four characters too long.
    if (file.starts_with(prefix) && file.ends_with(".clip") && it->path() != path &&
        file.size() == prefix.size() + 16 + 5) {
      // Kept apart from `ec`, which the loop tests, so a file that cannot be removed does not end
      // the walk.
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
  return true;
}

}  // namespace engine
