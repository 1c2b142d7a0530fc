#pragma once
// The full-screen transition: a skeleton that plays "close" to cover the screen and "open" to
// uncover it. Its object is the transition's first child; whether it is active tells others
// whether a transition is on screen.
#include "engine/anim/skeleton_view.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class TransitionScene : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<TransitionScene>& f);
  std::string_view TypeName() const override { return "TransitionScene"; }

  void ShowTransition();
  void HideTransition();
  // The skeleton's object is active: the transition covers, or is uncovering, the screen.
  bool OnScreen() const;

  engine::Handle<engine::SkeletonView> skeleton;

 private:
  engine::Task IE_Hide();
  engine::SequenceRef hiding_;  // a hide still under way; a new show or hide ends it
};

}  // namespace game
