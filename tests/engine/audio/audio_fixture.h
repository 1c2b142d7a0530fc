#pragma once
// Shared pieces of the audio tests: clips of exact lengths, a mixer that records what reaches
// the sound card, and temporary folders for the clip cache.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace engine::testing {

// A quiet clip of exactly `frames` samples.
inline ClipRef ClipOfFrames(std::string name, std::int64_t frames) {
  return std::make_shared<const AudioClip>(std::move(name),
                                           std::vector<std::int16_t>(static_cast<std::size_t>(frames) * 2, 1));
}
inline ClipRef ClipOfSeconds(std::string name, double seconds) {
  return ClipOfFrames(std::move(name), static_cast<std::int64_t>(seconds * AudioClip::kSampleRate + 0.5));
}

// Remembers every call, and the last gain each voice was given.
class RecordingMixer final : public Mixer {
 public:
  struct Log {
    std::vector<std::string> calls;
    std::map<VoiceId, float> gains;
  };
  explicit RecordingMixer(Log& log) : log_(log) {}
  const char* name() const override { return "recording"; }
  void Start(VoiceId id, const ClipRef& clip, float gain, bool loop) override {
    log_.calls.push_back("start " + clip->name() + (loop ? " loop" : ""));
    log_.gains[id] = gain;
  }
  void SetGain(VoiceId id, float gain) override { log_.gains[id] = gain; }
  void EndLoop(VoiceId, double) override { log_.calls.push_back("endloop"); }
  void Stop(VoiceId) override { log_.calls.push_back("stop"); }
  void Finished(VoiceId) override { log_.calls.push_back("finished"); }
  void Pause(bool paused) override { log_.calls.push_back(paused ? "pause" : "resume"); }

 private:
  Log& log_;
};

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("mendables-audio-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "suite"));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
