#include "engine/assets/instantiate_operation.h"

namespace engine {

void InstantiateOperation::OnCompleted(Callback fn) {
  if (done_) {
    fn(*this);
    return;
  }
  callbacks_.push_back(std::move(fn));
}

void InstantiateOperation::Succeed(GameObject* instance) {
  instance_ = instance;
  Complete();
}

void InstantiateOperation::Fail(std::string message, std::optional<DataError> dataError) {
  failed_ = true;
  message_ = std::move(message);
  dataError_ = std::move(dataError);
  Complete();
}

void InstantiateOperation::Complete() {
  done_ = true;
  // A callback may release the instance or ask for another; it sees a settled operation.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& fn : callbacks) fn(*this);
}

}  // namespace engine
