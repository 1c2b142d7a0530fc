/*
 * Runs six hits in a loop of drag, contact, swing and glide. canDrag is the gate between them:
 * contact closes it, IE_Hit plays the hit and starts a glide, and Update opens it again on
 * arrival. countBoneComplete picks the bone, the circle and the side.
 */
#include "characters/pinki/Step3Pinki.h"

#include <array>

#include "characters/ToolStep.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"

namespace game {

namespace {

// The character's resting loop after each hit.
constexpr std::array<const char*, 6> kIdleAfter = {"idle4", "idle5", "idle6", "idle7", "idle8", "idle9"};

}  // namespace

void Step3Pinki::Start() {
  Drag::Start();
  SetCircle(0, true);
}

void Step3Pinki::OnBeginDrag(engine::PointerEvent& eventData) { Drag::OnBeginDrag(eventData); }

void Step3Pinki::OnDrag(engine::PointerEvent& eventData) {
  if (canDrag) Drag::OnDrag(eventData);
}

void Step3Pinki::OnPointerUp(engine::PointerEvent&) {
  if (canDrag) GlideTo(countBoneComplete <= 2 ? posRight : posLeft);
}

void Step3Pinki::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!canDrag || !lvController || !other.CompareTag("Circle")) return;
  canDrag = false;
  // A glide still under way would set canDrag again on arrival, in the middle of the swing.
  glideTarget_ = {};
  // Counts from 1, while circles and kIdleAfter count from 0: hit 3 plays "bone_3", then "idle6",
  // hides circles[2] and shows circles[3].
  const int hit = ++countBoneComplete;
  StartSequence("IE_Hit", IE_Hit(hit));
}

engine::Task Step3Pinki::IE_Hit(int hit) {
  const bool right = hit <= 3;
  if (auto* anim = gameObject().GetComponent<engine::Animator>()) anim->Play(right ? "Right" : "Left");
  co_await engine::Wait(0.3);
  tool::PlaySound(lvController->hammerBone);
  lvController->PlayAnim("bone_" + std::to_string(hit), false);
  co_await engine::Wait(0.033);
  lvController->PlayAnim(kIdleAfter[static_cast<std::size_t>(hit - 1)], true);
  SetCircle(hit - 1, false);
  if (hit == 6) {
    lvController->StepComplete();
    tool::HideGroup(gameObject());
    co_return;
  }
  SetCircle(hit, true);
  // The third hit ends the right side: the hammer is mirrored and glides left for hits 4 to 6.
  if (hit == 3) gameObject().SetLocalScale({-1.0f, 1.0f});
  GlideTo(hit < 3 ? posRight : posLeft);
}

void Step3Pinki::SetCircle(int i, bool shown) {
  if (i >= 0 && static_cast<std::size_t>(i) < circles.size())
    tool::SetActive(circles[static_cast<std::size_t>(i)], shown);
}

void Step3Pinki::GlideTo(const engine::Handle<engine::GameObject>& target) { glideTarget_ = target; }

void Step3Pinki::Update() {
  if (!glideTarget_) return;
  const engine::Vec2 at = gameObject().position();
  const engine::Vec2 to = glideTarget_->position();
  const float distance = engine::Distance(at, to);
  if (distance > kArriveWithin) {
    // Capped at the distance so that it cannot overshoot. At 0.02 s a frame the step is 0.06, and
    // from 1.5 units away that covers 0.04 of the way.
    const float step = std::min(distance, kGlideSpeed * static_cast<float>(world().time().deltaTime()));
    gameObject().SetPosition(at + (to - at) * (step / distance));
    return;
  }
  gameObject().SetPosition(to);
  canDrag = true;
  glideTarget_ = {};
}

}  // namespace game
