#pragma once
// An asynchronous instantiate in flight (AssetCatalogue::InstantiateAsync). It is done on a
// later frame than it was asked for: at Stage::SceneLoad of the next frame, after any scene
// switch of that frame. Then it holds either the instance or the error.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine {

class InstantiateOperation {
 public:
  using Callback = std::function<void(InstantiateOperation&)>;

  // The prefab asked for.
  const std::string& name() const { return name_; }
  bool isDone() const { return done_; }
  bool succeeded() const { return done_ && !failed_; }
  bool failed() const { return failed_; }
  // The instance; empty before completion, on failure and once the instance is destroyed.
  GameObject* instance() const { return instance_.Get(); }
  // What went wrong, as one line; empty unless failed.
  const std::string& errorMessage() const { return message_; }
  // The file, JSON path and expectation when a data file was at fault.
  const std::optional<DataError>& dataError() const { return dataError_; }

  // Runs `fn` once the operation is done, or at once if it is done already.
  void OnCompleted(Callback fn);

 private:
  friend class AssetCatalogue;
  InstantiateOperation(std::string name, GameObject* parent, std::int64_t frame)
      : name_(std::move(name)), parent_(parent), hasParent_(parent != nullptr), requestedFrame_(frame) {}
  void Succeed(GameObject* instance);
  void Fail(std::string message, std::optional<DataError> dataError = std::nullopt);
  void Complete();

  std::string name_;
  Handle<GameObject> parent_;
  bool hasParent_;
  std::int64_t requestedFrame_;
  bool done_ = false;
  bool failed_ = false;
  Handle<GameObject> instance_;
  std::string message_;
  std::optional<DataError> dataError_;
  std::vector<Callback> callbacks_;
};

using InstantiateHandle = std::shared_ptr<InstantiateOperation>;

}  // namespace engine
