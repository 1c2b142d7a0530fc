#pragma once
// Base of every popup and panel: shown exactly while its object is active, with an optional
// animator playing "Show" and "Hide", and hooks for the subclass when a transition ends.
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"

namespace game {

enum class ShowState : std::int32_t { Show = 0, ShowAnimation = 1, Hide = 2, HideAnimation = 3 };

class ShowHidable;

class IShowHideable {
 public:
  virtual ~IShowHideable() = default;
  using StateHandler = std::function<void(ShowHidable& sender, bool showing)>;
  virtual int AddShowStateChanged(StateHandler handler) = 0;
  virtual void RemoveShowStateChanged(int id) = 0;
  virtual bool Showing() const = 0;
  virtual ShowState CurrentShowState() const = 0;
  virtual void Show(bool animate, std::function<void()> completed = {}) = 0;
  virtual void Hide(bool animate, std::function<void()> completed = {}) = 0;
};

class ShowHidable : public engine::Component, public IShowHideable {
 public:
  static void Describe(engine::ComponentFields<ShowHidable>& f);
  std::string_view TypeName() const override { return "ShowHidable"; }

  // The animator's names of the two states.
  static constexpr std::string_view SHOW_HASH = "Show";
  static constexpr std::string_view HIDE_HASH = "Hide";

  int AddShowStateChanged(StateHandler handler) override;
  void RemoveShowStateChanged(int id) override;
  bool Showing() const override;
  ShowState CurrentShowState() const override { return currentShowState; }
  void Show(bool animate, std::function<void()> completed = {}) override;
  void Hide(bool animate, std::function<void()> completed = {}) override;
  void Exit() { Hide(true); }

  engine::Handle<engine::Animator> anim;
  ShowState currentShowState = ShowState::Hide;

 protected:
  virtual void OnShowCompleted() {}
  virtual void OnHideCompleted() {}
  // Popups bind their buttons while visible: AddListener on activation, RemoveListener on
  // deactivation. Overrides call the base hook first.
  void OnEnable() override;
  void OnDisable() override;
  virtual void AddListener() {}
  virtual void RemoveListener() {}

 private:
  void SetState(ShowState v);
  void SetShowing(bool value);
  engine::Task WaitForState(std::string_view state, bool showing, std::function<void()> completed);

  std::vector<std::pair<int, StateHandler>> handlers_;
  int nextHandler_ = 1;
};

}  // namespace game
