#pragma once
// A fresh world per test, recording its trace.
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine::testing {

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    world = std::make_unique<World>(WorldOptions{});
    world->trace().SetRecording(true);
    scene = &world->CreateScene("Test");
  }
  // Runs whole frames of the world's fixed step for that many real seconds.
  void Run(double seconds) { world->RunFor(seconds); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  GameObject* Make(std::string name, GameObject* parent = nullptr) {
    return world->CreateObject(std::move(name), parent);
  }

  std::unique_ptr<World> world;
  Scene* scene = nullptr;
};

}  // namespace engine::testing
