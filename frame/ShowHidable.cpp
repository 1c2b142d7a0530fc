/*
 * Moves a panel through its show and hide states and keeps the object's active flag in step with
 * them. Show and Hide enter the animation state first, then either finish at once or leave the
 * last step to WaitForState. SetState is the one place that changes currentShowState, and it
 * reports activation changes to the subscribers through SetShowing.
 */
#include "frame/ShowHidable.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"

namespace game {

void ShowHidable::Describe(engine::ComponentFields<ShowHidable>& f) { f.Add("anim", &ShowHidable::anim); }

int ShowHidable::AddShowStateChanged(StateHandler handler) {
  // Ids count up from 1 and are not reused, so removing with an old id cannot hit a newer handler.
  const int id = nextHandler_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void ShowHidable::RemoveShowStateChanged(int id) {
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

bool ShowHidable::Showing() const { return gameObject().activeSelf(); }

void ShowHidable::SetShowing(bool value) {
  if (gameObject().activeSelf() == value) return;
  gameObject().SetActive(value);
  // Iterates over a copy because a handler may add or remove handlers. One removed during the
  // round is still called in it, and one added waits for the next change.
  auto copy = handlers_;
  for (auto& [id, fn] : copy) fn(*this, value);
}

void ShowHidable::SetState(ShowState v) {
  if (v == currentShowState) return;
  if ((v == ShowState::Show || v == ShowState::ShowAnimation) && !gameObject().activeSelf()) {
    SetShowing(true);
  } else if (v == ShowState::Hide && gameObject().activeSelf()) {
    SetShowing(false);
  }
  // Assigned after the handlers have run, so a handler that asks CurrentShowState() during a show
  // still gets the previous state, such as Hide.
  currentShowState = v;
}

void ShowHidable::Show(bool animate, std::function<void()> completed) {
  if (Showing()) return;
  SetState(ShowState::ShowAnimation);
  if (animate && anim) {
    anim->Play(SHOW_HASH);
    StartSequence("WaitShow", WaitForState(SHOW_HASH, true, std::move(completed)));
    return;
  }
  SetState(ShowState::Show);
  OnShowCompleted();
  if (completed) completed();
}

void ShowHidable::Hide(bool animate, std::function<void()> completed) {
  if (!Showing()) return;
  SetState(ShowState::HideAnimation);
  if (animate && anim) {
    anim->Play(HIDE_HASH);
    StartSequence("WaitHide", WaitForState(HIDE_HASH, false, std::move(completed)));
    return;
  }
  SetState(ShowState::Hide);
  if (completed) completed();
}

// The end of a transition is tested once a frame. The wait belongs to this component, so the
// panel's deactivation ends it without its last step.
engine::Task ShowHidable::WaitForState(std::string_view state, bool showing, std::function<void()> completed) {
  // The state name is tested along with the time, so that the end of the animation played before
  // is not taken for the end of this one.
  co_await engine::Until(
      [this, state] { return anim && anim->currentState() == state && anim->normalizedTime() >= 0.99f; });
  if (showing) {
    SetState(ShowState::Show);
    OnShowCompleted();
  } else {
    // Deactivates the object, which ends this sequence at its next wait: run the rest first.
    SetState(ShowState::Hide);
    OnHideCompleted();
  }
  if (completed) completed();
}

void ShowHidable::OnEnable() { AddListener(); }
void ShowHidable::OnDisable() { RemoveListener(); }

}  // namespace game
