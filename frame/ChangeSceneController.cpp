/*
 * Runs a scene switch as one sequence: cover the screen if asked, load the scene, then uncover it.
 * A switch from "Home" to "Game" keeps the cover until UtilsMain::loadLevelEnd is raised or
 * LevelLoadFailed() is called; other covered switches wait one more second after the load.
 */
#include "frame/ChangeSceneController.h"

#include "frame/ShareUIController.h"
#include "frame/TransitionScene.h"
#include "frame/UtilsMain.h"

namespace game {

void ChangeSceneController::Describe(engine::ComponentFields<ChangeSceneController>&) {}

void ChangeSceneController::LoadScene(const std::string& sceneName, bool isShowLoading) {
  StartSequence("IE_LoadScene", IE_LoadScene(sceneName, isShowLoading));
}

engine::Task ChangeSceneController::IE_LoadScene(std::string sceneName, bool isShowLoading) {
  // Looked up again at each use, because the UI root or its transition may have gone during a
  // wait; a null result just skips the animation.
  auto transition = [] {
    auto* ui = ShareUIController::Instance();
    return ui ? ui->transitionScene.Get() : nullptr;
  };
  // Must be read before the load, which changes the active scene name that the test below compares
  // it with.
  lastScene = world().activeSceneName();
  if (isShowLoading) {
    if (auto* t = transition()) t->ShowTransition();
    co_await engine::WaitRealtimeMs(1500);
  }
  co_await engine::WaitRealtimeMs(10);
  auto load = world().LoadSceneAsync(sceneName);
  while (!load->isDone) co_await engine::WaitRealtimeMs(10);
  if (!isShowLoading) co_return;
  if (lastScene == "Home" && world().activeSceneName() == "Game") {
    levelLoadFailed_ = false;
    while (!UtilsMain::loadLevelEnd) {
      if (levelLoadFailed_) co_return;  // the level scene shows its own way out
      co_await engine::WaitRealtimeMs(10);
    }
    UtilsMain::loadLevelEnd = false;
    if (auto* t = transition()) t->HideTransition();
  } else {
    co_await engine::WaitRealtimeMs(1000);
    if (auto* t = transition()) t->HideTransition();
  }
}

}  // namespace game
