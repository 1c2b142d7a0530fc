#pragma once
// Which animations play on a skeleton, on numbered tracks. Higher tracks are applied over lower
// ones. Replacing a track's animation cross-fades from the old one over the entry's mix
// duration (the state's defaultMix when it was set): every keyed value is blended by weight, so
// a value keyed by both is (1 - w) old + w new, a value keyed only by the old one eases back to
// what lies beneath, and attachments switch to the new animation's at once.
//
// Time: Update advances every entry except one set since the previous Update, so an entry's
// track time is a whole number of updates after the one it was set in.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/core/handle.h"

namespace engine {

class TrackEntry final : public Trackable {
 public:
  TrackEntry(const Animation& animation, int track, bool looping)
      : loop(looping), animation_(&animation), track_(track) {}

  const Animation& animation() const { return *animation_; }
  const std::string& name() const { return animation_->name; }
  int track() const { return track_; }

  bool loop;
  float timeScale = 1.0f;    // on top of the state's own speed
  float mixDuration = 0.0f;  // the cross-fade from the entry it replaced; may be changed at once
  // Each time the animation reaches its end: once, or on every lap when looping. Runs after the
  // update, so it may set or clear tracks.
  std::function<void()> onComplete;

  // Seconds played (times the speeds), and where that is in the animation: wrapped when
  // looping, held at the end otherwise.
  double trackTime() const { return trackTime_; }
  float AnimationTime() const;
  // Reached its end at least once.
  bool IsComplete() const { return laps_ > 0; }
  // How far the cross-fade from the replaced entry has got: 0 .. 1 (1 when there is none).
  float MixWeight() const;
  const TrackEntry* mixingFrom() const { return mixingFrom_.get(); }

 private:
  friend class AnimationState;
  // Returns whether it reached its end (again) in this step.
  bool Advance(double delta);

  const Animation* animation_;
  int track_;
  double trackTime_ = 0.0;
  double mixTime_ = 0.0;
  long laps_ = 0;
  bool fresh_ = true;
  bool applied_ = false;  // has been on screen
  std::unique_ptr<TrackEntry> mixingFrom_;
};

class AnimationState {
 public:
  // Cross-fade given to new entries, seconds; 0 switches at once.
  float defaultMix = 0.2f;

  // Plays an animation of the skeleton on a track, replacing what it had. `held`: the entry
  // is left out of the next Update (it was set before this frame's update).
  TrackEntry& SetAnimation(int track, const Animation& animation, bool loop, bool held = true);
  TrackEntry* Current(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  // Tracks in use: one past the highest track that has an entry.
  int trackCount() const;

  void Update(double delta);
  // Poses the skeleton: setup pose, then every track over the one below. Returns false, and
  // leaves the pose alone, when no track has anything.
  bool Apply(Skeleton& skeleton);

 private:
  void ApplyEntry(const TrackEntry& entry, float weight, Skeleton& skeleton, bool attachments);

  std::vector<std::unique_ptr<TrackEntry>> tracks_;
  SkeletonPose base_;  // what lay beneath the track being applied
};

}  // namespace engine
