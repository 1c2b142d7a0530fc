#pragma once
// Animator files by name: "<data>/animators/<name>.json", read once. The world carries one (see
// register.h); a prefab binder may carry one too, to check the files a prefab names.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/core/world.h"

namespace engine {

class AnimatorCatalogue final : public WorldService {
 public:
  explicit AnimatorCatalogue(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

  // Throws DataError for a missing or bad file.
  std::shared_ptr<const AnimatorController> Load(const std::string& name);
  void Clear() { cache_.clear(); }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> cache_;
};

}  // namespace engine
