#pragma once
// Adds the animation component types to a registry under their own names: Animator,
// SkeletonView, BoneFollower. And gives a world the catalogues they read their files from.
#include <filesystem>

namespace engine {

class ComponentRegistry;
class World;

void RegisterAnimComponents(ComponentRegistry& registry);

// A SkeletonCatalogue and an AnimatorCatalogue over the data folder (the one with skeletons/ and
// animators/ in it), unless the world has them already.
void AddAnimCatalogues(World& world, const std::filesystem::path& dataFolder);

}  // namespace engine
