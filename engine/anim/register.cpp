/*
 * Registers the animation components by name and gives a world its two catalogues over one data
 * folder; neither function needs the other to have run.
 */
#include "engine/anim/register.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_catalogue.h"
#include "engine/anim/bone_follower.h"
#include "engine/anim/skeleton_catalogue.h"
#include "engine/anim/skeleton_view.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Add<Animator>("Animator");
  registry.Add<SkeletonView>("SkeletonView");
  registry.Add<BoneFollower>("BoneFollower");
}

void AddAnimCatalogues(World& world, const std::filesystem::path& dataFolder) {
  // A catalogue already in the world is kept, even one made over a different folder.
  if (!world.FindService<SkeletonCatalogue>()) world.AddService<SkeletonCatalogue>(dataFolder);
  if (!world.FindService<AnimatorCatalogue>()) world.AddService<AnimatorCatalogue>(dataFolder);
}

}  // namespace engine
