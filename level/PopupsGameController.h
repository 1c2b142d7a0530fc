#pragma once
// Holds the four popups of the level scene.
#include "engine/core/registry.h"
#include "frame/Singleton.h"

namespace game {

class WinPopup;
class LosePopup;
class StartPopup;
class SkipLevelPopup;

class PopupsGameController : public Singleton<PopupsGameController> {
 public:
  static void Describe(engine::ComponentFields<PopupsGameController>& f);
  std::string_view TypeName() const override { return "PopupsGameController"; }

  // "current_level" + 1, wrapping 15 to 0, then GameplayController::LoadLevel(). Used by the
  // win popup's next and by a successful skip.
  static void AdvanceLevel();

  engine::Handle<WinPopup> winPopup;
  engine::Handle<LosePopup> losePopup;
  engine::Handle<StartPopup> startPopup;
  engine::Handle<SkipLevelPopup> skipLevelPopup;
};

}  // namespace game
