#pragma once
// The controller of the level scene "Game": loads the level named at the current level index as
// a child of its object, replaces it when the player moves on, owns the top bar (home, settings,
// skip level, hide UI) and plays the fireworks of every completed step.
#include <string>
#include <vector>

#include "engine/assets/instantiate_operation.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "frame/Singleton.h"

namespace game {

class LevelLoadFailPanel;

class GameplayController : public Singleton<GameplayController> {
 public:
  static void Describe(engine::ComponentFields<GameplayController>& f);
  std::string_view TypeName() const override { return "GameplayController"; }

  // Starts the load sequence for the level at "current_level". Called by the win popup's next
  // and replay and by a successful skip; a later load covers the swap with the transition.
  void LoadLevel();
  // Logs the level-complete event and plays the fireworks for 2 s. Called at every completed step.
  void ShowFireWork();
  // Completion of the level's asynchronous instantiate.
  void OnLevelLoaded(engine::InstantiateOperation& handle);

  void OnClickHome();
  void OnClickSetting();
  void OnClickSkipLevel();
  void OnClickHideUI();
  // Binds / unbinds the four top bar handlers (at start / at destruction).
  void AddListener();
  void RemoveListener();

  engine::Handle<engine::GameObject> curLevel;
  engine::Handle<engine::GameObject> topBar;
  engine::Handle<engine::Button> btnHome, btnSetting, btnSkipLevel, btnHideUI;
  engine::Handle<engine::GameObject> fireWorkLeft, fireWorkRight;
  std::vector<std::string> nameChars;
  engine::Handle<engine::Canvas> canvas;
  bool isSearchingHat = false;
  bool isHidingUI = false;
  std::string nameAddressable;
  bool isEnterIngame = false;
  // Shown when a level cannot be loaded, so that the player is never left on a covered screen.
  engine::Handle<LevelLoadFailPanel> panelLoadFail;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task IE_LoadLevel();
  engine::Task IE_Reveal();
  engine::Task IE_FireWork();
  void ReleaseLevel();
  // Raises the saved "high_level" to level index n when n is higher (or nothing is saved yet).
  void NoteHighLevel(int n);

  engine::InstantiateHandle loading_;  // the request in flight or the one that made curLevel
};

}  // namespace game
