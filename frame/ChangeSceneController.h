#pragma once
// The scene switcher: every scene change of the game goes through LoadScene. Its waits are in
// real time, so a time scale of 0 does not hold a switch up.
#include <string>

#include "engine/core/registry.h"
#include "frame/Singleton.h"

namespace game {

class ChangeSceneController : public Singleton<ChangeSceneController> {
 public:
  static void Describe(engine::ComponentFields<ChangeSceneController>& f);
  std::string_view TypeName() const override { return "ChangeSceneController"; }

  // Starts a switch and returns at once. With isShowLoading the transition covers the switch.
  void LoadScene(const std::string& sceneName, bool isShowLoading);
  // The level scene could not load its level: a switch waiting for it stops waiting.
  void LevelLoadFailed() { levelLoadFailed_ = true; }

  std::string lastScene;

 private:
  engine::Task IE_LoadScene(std::string sceneName, bool isShowLoading);
  bool levelLoadFailed_ = false;
};

}  // namespace game
