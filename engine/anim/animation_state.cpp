#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
  const double d = animation_->duration;
  if (d <= 0.0) return 0.0f;
  if (loop) return static_cast<float>(std::fmod(trackTime_, d));
  return static_cast<float>(std::min(trackTime_, d));
}

// Frame times do not add up to round figures (12 frames of 1/60 s fall just short of 0.2 s), so a
// mix is over when it is within a hair of its end.
constexpr double kTimeEpsilon = 1e-6;

float TrackEntry::MixWeight() const {
  if (!mixingFrom_ || mixDuration <= 0.0f || mixTime_ + kTimeEpsilon >= mixDuration) return 1.0f;
  return static_cast<float>(mixTime_ / mixDuration);
}

bool TrackEntry::Advance(double delta) {
  const double d = animation_->duration;
  trackTime_ += delta * timeScale;
  mixTime_ += delta * timeScale;
  if (mixingFrom_) {
    mixingFrom_->Advance(delta);
    if (mixTime_ + kTimeEpsilon >= mixDuration) mixingFrom_.reset();
  }
  // An empty animation ends on its first step, and only once even when looping.
  const long lapsNow = d <= 0.0 ? 1 : static_cast<long>(std::floor((trackTime_ + kTimeEpsilon) / d));
  const long lapsWanted = loop ? lapsNow : std::min(lapsNow, 1L);
  if (lapsWanted <= laps_) return false;
  laps_ = lapsWanted;
  return true;
}

TrackEntry& AnimationState::SetAnimation(int track, const Animation& animation, bool loop, bool held) {
  if (track < 0) track = 0;
  const auto i = static_cast<std::size_t>(track);
  if (tracks_.size() <= i) tracks_.resize(i + 1);
  auto entry = std::make_unique<TrackEntry>(animation, track, loop);
  entry->mixDuration = defaultMix;
  entry->fresh_ = held;
  if (auto& old = tracks_[i]) {
    if (!old->applied_) {
      // Replaced before it was ever shown: fade from what actually is on screen instead.
      entry->mixingFrom_ = std::move(old->mixingFrom_);
    } else if (defaultMix > 0.0f) {
      entry->mixingFrom_ = std::move(old);
    }
  }
  if (entry->mixingFrom_ && defaultMix <= 0.0f) entry->mixingFrom_.reset();
  tracks_[i] = std::move(entry);
  return *tracks_[i];
}

TrackEntry* AnimationState::Current(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<std::size_t>(track)].get();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
  tracks_[static_cast<std::size_t>(track)].reset();
  while (!tracks_.empty() && !tracks_.back()) tracks_.pop_back();
}

void AnimationState::ClearTracks() { tracks_.clear(); }

int AnimationState::trackCount() const { return static_cast<int>(tracks_.size()); }

void AnimationState::Update(double delta) {
  std::vector<Handle<TrackEntry>> completed;
  for (auto& e : tracks_) {
    if (!e) continue;
    if (e->fresh_) {
      e->fresh_ = false;
      continue;
    }
    if (e->Advance(delta) && e->onComplete) completed.emplace_back(e.get());
  }
  for (const auto& h : completed)
    if (h) {
      auto fn = h->onComplete;  // the callback may replace its own entry
      fn();
    }
}

bool AnimationState::Apply(Skeleton& skeleton) {
  if (std::none_of(tracks_.begin(), tracks_.end(), [](const auto& e) { return e != nullptr; })) return false;
  skeleton.SetToSetupPose();
  for (const auto& e : tracks_) {
    if (!e) continue;
    base_ = skeleton.pose();
    ApplyEntry(*e, 1.0f, skeleton, true);
    e->applied_ = true;
  }
  return true;
}

void AnimationState::ApplyEntry(const TrackEntry& entry, float weight, Skeleton& skeleton, bool attachments) {
  const float w = entry.MixWeight();
  if (entry.mixingFrom_) ApplyEntry(*entry.mixingFrom_, weight * (1.0f - w), skeleton, false);
  skeleton.Apply(*entry.animation_, entry.AnimationTime(), weight * w, base_, attachments);
}

}  // namespace engine
