/*
 * Registers the level's component types, each under a string equal to what its TypeName returns;
 * the two have to be changed together.
 */
#include "characters/pinki/PinkiRegister.h"

#include "characters/pinki/AttachToSkeletonBone.h"
#include "characters/pinki/Lv1Controller.h"
#include "characters/pinki/Pin.h"
#include "characters/pinki/Step2Pinki.h"
#include "characters/pinki/Step3Pinki.h"
#include "characters/pinki/Step5Pinki.h"

namespace game {

void RegisterPinkiComponents(engine::ComponentRegistry& r) {
  r.Add<Lv1Controller>("Lv1Controller");
  r.Add<Step2Pinki>("Step2Pinki");
  r.Add<Step3Pinki>("Step3Pinki");
  r.Add<Step5Pinki>("Step5Pinki");
  r.Add<Pin>("Pin");
  r.Add<AttachToSkeletonBone>("AttachToSkeletonBone");
}

}  // namespace game
