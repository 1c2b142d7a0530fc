#pragma once
// A character (or any skeleton) drawn on a canvas: a Skeleton posed by an AnimationState.
//
// Time: tracks advance and the pose is worked out in the late stage (after updates, sequences
// and tweens, so an animation set anywhere in the frame before it shows at once), by the
// frame's game time times timeScale. An animation set in frame N is at track time 0 through
// frame N and at k frames' time in frame N + k. Followers that run earlier in the late stage
// ask for the pose first (UpdatePose), so they never lag a frame.
//
// Trace: `anim` {path, track, name, loop} on every SetAnimation, and with name "" for every
// track a clear empties.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_catalogue.h"
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"

namespace engine {

class SkeletonView final : public Graphic {
 public:
  // Data files: color, raycastTarget, skeleton (a skeleton file's name), skin, animation and
  // loop (played on track 0 when it joins the world), defaultMix, timeScale, tint, flipX.
  static void Describe(ComponentFields<SkeletonView>& f);
  std::string_view TypeName() const override { return "SkeletonView"; }

  SkeletonView();

  // Cross-fade, seconds, given to every animation set from now on.
  float defaultMix = 0.2f;
  float timeScale = 1.0f;
  Color tint{1, 1, 1, 1};
  bool flipX = false;

  // Shows another skeleton in its setup pose, with no tracks.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* data() const { return skeleton_ ? &skeleton_->data() : nullptr; }
  // Null until the view has a skeleton.
  Skeleton* skeleton() { return skeleton_.get(); }
  const Skeleton* skeleton() const { return skeleton_.get(); }
  AnimationState& state() { return state_; }

  // Plays an animation on a track (0 is the base), replacing and cross-fading from what it had.
  // An unknown name logs a warning, leaves the track as it was and returns an empty handle.
  Handle<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  void ClearTracks();
  void ClearTrack(int track);
  // Bones and slots back to the setup pose at once; tracks that play pose it again next frame.
  void SetToSetupPose();
  bool SetSkin(std::string_view skin);

  // The name of a track's animation (empty when none), and seconds played on it.
  const std::string& CurrentAnimation(int track) const;
  float TrackTime(int track) const;
  // Length of an animation of the skeleton in seconds (0 for an unknown one).
  float Duration(std::string_view name) const;
  bool HasAnimation(std::string_view name) const;

  // Advances and poses the skeleton for this frame unless that is done already.
  void UpdatePose();
  // A bone's transform in the view object's local space; null for an unknown bone.
  std::optional<Affine2> BoneToLocal(std::string_view bone) const;

  void Draw(DrawList& list, const DrawContext& context) override;

 protected:
  void OnCreate() override;
  void LateUpdate() override;

 private:
  void EmitAnim(int track, const std::string& name, bool loop);

  SkeletonName skeletonName_;
  std::string skinName_;
  std::string startAnimation_;
  bool startLoop_ = true;

  std::unique_ptr<Skeleton> skeleton_;
  AnimationState state_;
  std::int64_t posedFrame_ = -1;
};

}  // namespace engine
