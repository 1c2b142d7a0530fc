#pragma once
// One candidate of the hat-search mini-game. A press sends it along its way points in `duration`
// seconds with the walk sound looping; on arrival the right one finds the hat (DoiMu), a wrong one
// gets hurt and vanishes. One candidate travels at a time (GameplayController::isSearchingHat);
// the setting popup pauses the travel and the walk while it is open.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/tween/tween_ref.h"
#include "engine/ui/pointer_events.h"

namespace game {

class SearchHat : public engine::Component, public engine::PointerDownHandler {
 public:
  static void Describe(engine::ComponentFields<SearchHat>& f);
  std::string_view TypeName() const override { return "SearchHat"; }

  void OnPointerDown(engine::PointerEvent& e) override;
  // The end of the travel.
  void HandleMoveComplete();
  // ActionController::SettingShow / SettingHide: only while a candidate travels.
  void SettingPopupShowing();
  void SettingPopupHide();

  bool isSearchTrue = false;
  std::vector<engine::Handle<engine::GameObject>> paths;
  float duration = 5.0f;
  engine::Handle<engine::GameObject> fxBlood;

 protected:
  void Start() override;
  // A travel cut short (the level released under it) frees the search and stops its walk, or the
  // next level's candidates would never move.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::TweenRef travel_;
  bool travelling_ = false;  // this candidate's travel; its tween may die first with the level
  bool subscribed_ = false;
};

}  // namespace game
