/*
 * Forwards calls to a tween that the ref does not own; once the tween has ended, setters do
 * nothing but still return the ref, so a chain carries on.
 */
#include "engine/tween/tween_ref.h"

namespace engine {

// The pointer is good only while the system's list keeps the tween, so use it at once and do not
// store it. Active is checked too, since an ended tween stays in the list until the next sweep.
Tween* TweenRef::Live() const {
  Tween* t = tween_.lock().get();  // the system holds it; the lock only checks
  return t && t->Active() ? t : nullptr;
}

TweenRef& TweenRef::SetEase(Ease ease) {
  if (Tween* t = Live()) t->SetEase(ease);
  return *this;
}

TweenRef& TweenRef::SetLoops(int count, LoopType type) {
  if (Tween* t = Live()) t->SetLoops(count, type);
  return *this;
}

TweenRef& TweenRef::SetSnapping(bool snap) {
  if (Tween* t = Live()) t->SetSnapping(snap);
  return *this;
}

TweenRef& TweenRef::SetUnscaled(bool unscaled) {
  if (Tween* t = Live()) t->SetUnscaled(unscaled);
  return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
  if (Tween* t = Live()) t->SetDelay(seconds);
  return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
  if (Tween* t = Live()) t->OnComplete(std::move(fn));
  return *this;
}

void TweenRef::Kill(bool complete) {
  // Held for the call: the completion callback may clear the system's list.
  if (auto t = tween_.lock()) t->Kill(complete);
}

void TweenRef::Pause() {
  if (Tween* t = Live()) t->Pause();
}

void TweenRef::Play() {
  if (Tween* t = Live()) t->Play();
}

bool TweenRef::IsPlaying() const {
  const Tween* t = Live();
  return t && t->Playing();
}

bool TweenRef::IsActive() const { return Live() != nullptr; }

}  // namespace engine
