/*
 * Poses one skeleton at most once a frame and turns the result into sprite commands. OnCreate
 * finds the skeleton data, then applies the skin and starts the first animation. LateUpdate and
 * any follower that needs bones earlier meet in UpdatePose, which advances the tracks, applies
 * them and refreshes the bone transforms that BoneToLocal and Draw read. posedFrame_ links the two
 * halves: it stops a second advance in a frame and tells SetAnimation whether this frame's advance
 * is still to come.
 */
#include "engine/anim/skeleton_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {
namespace {
const std::string kNone;
constexpr float kDegrees = 180.0f / 3.14159265358979f;
}  // namespace

void SkeletonView::Describe(ComponentFields<SkeletonView>& f) {
  DescribeGraphic(f);
  f.Add("skeleton", &SkeletonView::skeletonName_)
      .Add("skin", &SkeletonView::skinName_)
      .Add("animation", &SkeletonView::startAnimation_)
      .Add("loop", &SkeletonView::startLoop_)
      .Add("defaultMix", &SkeletonView::defaultMix)
      .Add("timeScale", &SkeletonView::timeScale)
      .Add("tint", &SkeletonView::tint)
      .Add("flipX", &SkeletonView::flipX);
}

// A character covers much of the screen: it must not swallow the taps meant for what lies
// behind it unless a file asks for that.
SkeletonView::SkeletonView() { raycastTarget = false; }

void SkeletonView::OnCreate() {
  // A skeleton set through SetSkeletonData before creation wins over the one the data file names.
  if (!skeleton_) {
    // Data already resolved with the name is used as it is; the catalogue is asked only when there
    // is none.
    std::shared_ptr<const SkeletonData> data = skeletonName_.data;
    if (!data && !skeletonName_.name.empty()) {
      if (auto* catalogue = world().FindService<SkeletonCatalogue>()) {
        try {
          data = catalogue->Load(skeletonName_.name);
        } catch (const DataError& e) {
          // A failed load leaves the view without a skeleton, which the other methods check for,
          // so creation carries on.
          log::Error("SkeletonView {}: {}", gameObject().Path(), e.what());
        }
      } else {
        log::Error("SkeletonView {}: no skeleton catalogue to read '{}' from", gameObject().Path(), skeletonName_.name);
      }
    }
    if (data) SetSkeletonData(std::move(data));
  }
  if (skeleton_ && !skinName_.empty() && !skeleton_->SetSkin(skinName_))
    log::Warn("SkeletonView {}: no skin '{}'", gameObject().Path(), skinName_);
  if (skeleton_ && !startAnimation_.empty()) SetAnimation(0, startAnimation_, startLoop_);
}

void SkeletonView::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  // The tracks were started from animations of the old data, so they are cleared before that data
  // is let go.
  state_.ClearTracks();
  skeleton_ = data ? std::make_unique<Skeleton>(std::move(data)) : nullptr;
  if (skeleton_) {
    skeleton_->flipX = flipX;
    // Gives Draw and BoneToLocal usable transforms before the first UpdatePose.
    skeleton_->UpdateWorldTransform();
  }
}

Handle<TrackEntry> SkeletonView::SetAnimation(int track, std::string_view name, bool loop) {
  const Animation* animation = skeleton_ ? skeleton_->data().FindAnimation(name) : nullptr;
  if (!animation || track < 0) {
    log::Warn("SkeletonView {}: no animation '{}' on track {}", gameObject().Path(), name, track);
    return {};
  }
  state_.defaultMix = defaultMix;
  // Set before this frame's pose is worked out, it shows at 0 this frame and is left out of
  // this frame's advance; set after (or between frames), it advances from the next frame on.
  // Either way it is k frames' time into the animation k frames later.
  bool held = true;
  if (World* w = gameObject().world()) {
    const bool frameDrawn = w->InStage(Stage::Render) || w->InStage(Stage::EndOfFrame) || w->InStage(Stage::Destroy) ||
                            w->InStage(Stage::Commit);
    // Example: set in frame 10 before the pose, posedFrame_ is still 9, so the entry is held and
    // frame 11 adds the first time. Set after the pose, posedFrame_ is 10, so it is not held, and
    // frame 11 is again the first to add time.
    held = !frameDrawn && posedFrame_ != w->time().frameCount();
  }
  TrackEntry& entry = state_.SetAnimation(track, *animation, loop, held);
  EmitAnim(track, animation->name, loop);
  return &entry;
}

void SkeletonView::ClearTracks() {
  // Counted before the clear; at least 1, so track 0 is reported even when nothing was playing.
  const int n = std::max(1, state_.trackCount());
  state_.ClearTracks();
  for (int i = 0; i < n; ++i) EmitAnim(i, kNone, false);
}

void SkeletonView::ClearTrack(int track) {
  if (track < 0) return;
  state_.ClearTrack(track);
  EmitAnim(track, kNone, false);
}

void SkeletonView::EmitAnim(int track, const std::string& name, bool loop) {
  // Off-world there is no trace to write to, so tracks can be changed there without an event.
  if (!gameObject().world()) return;
  world().trace().Emit("anim", {{"path", gameObject().Path()}, {"track", track}, {"name", name}, {"loop", loop}});
}

void SkeletonView::SetToSetupPose() {
  if (!skeleton_) return;
  skeleton_->SetToSetupPose();
  skeleton_->flipX = flipX;
  skeleton_->UpdateWorldTransform();
}

bool SkeletonView::SetSkin(std::string_view skin) {
  // skinName_ changes only on success, so after an unknown skin it still names the previous one.
  if (!skeleton_ || !skeleton_->SetSkin(skin)) return false;
  skinName_ = std::string(skin);
  return true;
}

const std::string& SkeletonView::CurrentAnimation(int track) const {
  const TrackEntry* e = state_.Current(track);
  // kNone lives as long as the program, so the returned reference is valid without a track too.
  return e ? e->name() : kNone;
}

float SkeletonView::TrackTime(int track) const {
  const TrackEntry* e = state_.Current(track);
  return e ? static_cast<float>(e->trackTime()) : 0.0f;
}

float SkeletonView::Duration(std::string_view name) const {
  const Animation* a = skeleton_ ? skeleton_->data().FindAnimation(name) : nullptr;
  return a ? a->duration : 0.0f;
}

bool SkeletonView::HasAnimation(std::string_view name) const {
  return skeleton_ && skeleton_->data().FindAnimation(name) != nullptr;
}

void SkeletonView::LateUpdate() { UpdatePose(); }

void SkeletonView::UpdatePose() {
  if (!skeleton_ || !gameObject().world()) return;
  const Time& time = world().time();
  // Whoever calls first in a frame does the work. LateUpdate then finds it done, and time is not
  // added twice.
  if (posedFrame_ == time.frameCount()) return;
  posedFrame_ = time.frameCount();
  // An inactive or disabled view that is asked for its pose still gets one below, with its tracks
  // standing still.
  if (isActiveAndEnabled()) state_.Update(time.deltaTime() * static_cast<double>(timeScale));
  state_.Apply(*skeleton_);
  // Copied before the world transforms are worked out, so a change of the view's flipX shows in
  // this frame's bones.
  skeleton_->flipX = flipX;
  skeleton_->UpdateWorldTransform();
}

std::optional<Affine2> SkeletonView::BoneToLocal(std::string_view bone) const {
  const int i = skeleton_ ? skeleton_->data().FindBone(bone) : -1;
  if (i < 0) return std::nullopt;
  return skeleton_->BoneTransform(i);
}

void SkeletonView::Draw(DrawList& list, const DrawContext& context) {
  if (!skeleton_) return;
  const auto& slots = skeleton_->data().slots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const AttachmentData* a = skeleton_->CurrentAttachment(static_cast<int>(i));
    // A slot with no attachment draws nothing; the others are appended in slot order.
    if (!a) continue;
    const Color& slot = skeleton_->pose().slots[i].color;
    // Read from right to left: the attachment's offset and turn within its bone, the bone within
    // the view, the view onto the canvas. The scale stays 1 here because the size is multiplied in
    // below.
    const Affine2 m = context.toCanvas * skeleton_->BoneTransform(slots[i].bone) *
                      Affine2::Local(a->position, a->rotation, {1.0f, 1.0f});
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Sprite;
    cmd.sprite = a->sprite;
    cmd.center = {m.tx, m.ty};
    // The renderer mirrors a quad of negative width before turning it, so the turn is read off
    // the picture's up axis, which a mirror leaves alone.
    const float width = std::sqrt(m.a * m.a + m.b * m.b) * a->size.x;
    // The lengths of the matrix columns are the scales along the picture's axes. A negative
    // determinant means an odd number of mirrorings, so two flips cancel out and the width stays
    // positive.
    cmd.size = {m.Determinant() < 0.0f ? -width : width, std::sqrt(m.c * m.c + m.d * m.d) * a->size.y};
    // Up axis (c, d) = (0, 1) gives 0 degrees and (-1, 0) gives 90. A plain horizontal flip has a
    // = -1 and d = 1, so it keeps 0 here, where the x axis would have read 180.
    cmd.rotation = std::atan2(-m.c, m.d) * kDegrees;
    // The factors multiply per channel: a tint alpha of 0.5 on a slot alpha of 0.5 leaves 0.25
    // before the context's own tint.
    cmd.color = context.Tinted(
        {tint.r * slot.r * color.r, tint.g * slot.g * color.g, tint.b * slot.b * color.b, tint.a * slot.a * color.a});
    cmd.clip = context.clip;
    list.commands.push_back(std::move(cmd));
  }
}

}  // namespace engine
