/*
 * Supplies one JSON skeleton and a helper that parses it, so tests can check poses against numbers
 * worked out by hand.
 */
#pragma once
// A tiny skeleton for the animation tests: an arm bone off a root, a hand on the arm, a face
// slot whose eyes can close, and a handful of animations whose values are easy to work out.
#include <memory>
#include <string>

#include "engine/anim/json_reader.h"
#include "engine/anim/skeleton_loader.h"

namespace engine::testing {

// In the setup pose the arm sits at x 100 and is turned 90 degrees, so the hand, 50 along it,
// lands at (100, 50). Translate keys add to the setup position: half way through "move" the offset
// is 50, which puts the arm at x 150 and the hand at (150, 50). Tests rely on these figures, so
// changing a bone or a key here changes their expected values.
inline const char* kTinySkeleton = R"({
  "name": "Tiny",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 100, "rotation": 90, "length": 50},
    {"name": "hand", "parent": "arm", "x": 50}
  ],
  "slots": [
    {"name": "arm", "bone": "arm", "attachment": "arm"},
    {"name": "face", "bone": "root", "attachment": "open", "color": "#ffffff"}
  ],
  "skins": {
    "default": {
      "arm": {"arm": {"sprite": "Tiny/arm", "x": 25, "width": 50, "height": 10}},
      "face": {"open": {"sprite": "Tiny/open", "width": 40, "height": 20}, "closed": {}}
    },
    "gold": {"face": {"open": {"sprite": "Tiny/open_gold"}}}
  },
  "animations": {
    "right": {"duration": 1, "bones": {"arm": {"translate": [{"time": 0, "x": 50}]}}},
    "left": {"duration": 1, "bones": {"arm": {"translate": [{"time": 0, "x": -50}]}}},
    "move": {"duration": 1, "bones": {"arm": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 100}]}}},
    "steps": {"duration": 1, "bones": {"arm": {"translate": [{"time": 0, "x": 0, "curve": "stepped"}, {"time": 1, "x": 100}]}}},
    "eased": {"duration": 1, "bones": {"arm": {"translate": [{"time": 0, "x": 0, "curve": "InQuad"}, {"time": 1, "x": 100}]}}},
    "spin": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "grow": {"duration": 1, "bones": {"arm": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 2}]}}},
    "blink": {
      "duration": 1,
      "slots": {
        "face": {
          "attachment": [{"time": 0, "name": "closed"}, {"time": 0.5, "name": "open"}],
          "color": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#00000000"}]
        }
      }
    },
    "hide": {"duration": 0.5, "slots": {"face": {"attachment": [{"time": 0, "name": null}]}}}
  }
})";

// Parses the text afresh on each call, so two calls give separate skeletons that are equal in
// content but not in pointer.
inline std::shared_ptr<const SkeletonData> TinySkeleton() {
  return std::make_shared<SkeletonData>(ParseSkeleton(ParseJsonText(kTinySkeleton, "tiny.json"), "tiny.json"));
}

}  // namespace engine::testing
