/*
 * Keeps a pose that starts as a copy of the setup pose, moves it towards animation values and
 * turns it into skeleton-space transforms. To blend, call Apply once for each animation against
 * the same base, then UpdateWorldTransform, since Apply leaves the transforms stale. The skin
 * pointers aim into the shared data, which data_ keeps alive.
 */
#include "engine/anim/skeleton.h"

#include <cmath>

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Without a skin named "default" the first one stands in; with no skins both pointers stay null
  // and CurrentAttachment returns null.
  defaultSkin_ = data_->FindSkin("default");
  if (!defaultSkin_ && !data_->skins.empty()) defaultSkin_ = &data_->skins.front();
  skin_ = defaultSkin_;
  pose_.bones.resize(data_->bones.size());
  pose_.slots.resize(data_->slots.size());
  world_.resize(data_->bones.size());
  SetToSetupPose();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (std::size_t i = 0; i < pose_.bones.size(); ++i) {
    const BoneData& b = data_->bones[i];
    pose_.bones[i] = {b.position, b.rotation, b.scale};
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (std::size_t i = 0; i < pose_.slots.size(); ++i)
    pose_.slots[i] = {data_->slots[i].color, data_->slots[i].attachment};
}

// Adds weighted differences to pose_, so base must be a separate copy when several animations are
// blended: a second call would otherwise measure from values the first had moved.
void Skeleton::Apply(const Animation& animation, float time, float alpha, const SkeletonPose& base, bool attachments) {
  for (const BoneTimelines& t : animation.bones) {
    const auto i = static_cast<std::size_t>(t.bone);
    const BoneData& setup = data_->bones[i];
    const BonePose& from = base.bones[i];
    BonePose& to = pose_.bones[i];
    if (t.rotate) {
      // The short way round, so that a cross-fade between 350 and 10 degrees does not spin.
      const float delta = std::remainder(setup.rotation + t.rotate->Sample(time) - from.rotation, 360.0f);
      // From 350 to 10 degrees, delta is +20 rather than -340; with alpha 0.5 a bone at 350 turns
      // to 360.
      to.rotation += alpha * delta;
    }
    // Translate keys are offsets added to the setup position; scale keys multiply the setup scale.
    if (t.translate) to.position += (setup.position + t.translate->Sample(time) - from.position) * alpha;
    if (t.scale) to.scale += (setup.scale.Scaled(t.scale->Sample(time)) - from.scale) * alpha;
  }
  for (const SlotTimelines& t : animation.slots) {
    const auto i = static_cast<std::size_t>(t.slot);
    SlotPose& to = pose_.slots[i];
    if (t.color) {
      const Color c = t.color->Sample(time);
      const Color& f = base.slots[i].color;
      to.color = {to.color.r + (c.r - f.r) * alpha, to.color.g + (c.g - f.g) * alpha, to.color.b + (c.b - f.b) * alpha,
                  to.color.a + (c.a - f.a) * alpha};
    }
    if (t.attachment && attachments) to.attachment = t.attachment->Held(time);
  }
}

bool Skeleton::SetSkin(std::string_view skinName) {
  const Skin* s = data_->FindSkin(skinName);
  if (!s) return false;
  skin_ = s;
  return true;
}

const AttachmentData* Skeleton::CurrentAttachment(int slot) const {
  const int a = pose_.slots[static_cast<std::size_t>(slot)].attachment;
  if (a < 0) return nullptr;
  if (skin_)
    if (const AttachmentData* found = skin_->Find(slot, a)) return found;
  // The attachment index belongs to the slot, not to a skin, so the same index serves for both
  // lookups.
  return defaultSkin_ && defaultSkin_ != skin_ ? defaultSkin_->Find(slot, a) : nullptr;
}

void Skeleton::UpdateWorldTransform() {
  const Affine2 root = flipX ? Affine2::Scaling({-1.0f, 1.0f}) : Affine2{};
  for (std::size_t i = 0; i < pose_.bones.size(); ++i) {
    const BonePose& p = pose_.bones[i];
    const int parent = data_->bones[i].parent;
    // Parents come before children, so world_[parent] already holds this call's result. The mirror
    // is applied to root bones and reaches the others through them.
    const Affine2& above = parent < 0 ? root : world_[static_cast<std::size_t>(parent)];
    world_[i] = above * Affine2::Local(p.position, p.rotation, p.scale);
  }
}

}  // namespace engine
