#pragma once
// A world with what the game frame needs: the stores in a temporary folder, a silent mixer and
// a few short clips.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/clip_library.h"
#include "engine/storage/save_database.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world_fixture.h"

namespace game::testing {

class FrameTest : public engine::testing::WorldTest {
 protected:
  FrameTest() {
    world->AddService<engine::SaveDatabase>(dir.path()).Attach(*world);
    world->AddService<engine::AudioDevice>(*world);
    clips = &world->AddService<engine::ClipLibrary>();
  }
  // A silent clip of that many seconds.
  engine::ClipRef Clip(const std::string& name, double seconds = 0.5) {
    auto clip = engine::MakeClip(name, std::vector<float>(static_cast<std::size_t>(seconds * 44100) * 2, 0.0f));
    clips->Add(clip);
    return clip;
  }

  engine::testing::TempDir dir;
  engine::ClipLibrary* clips = nullptr;
};

}  // namespace game::testing
