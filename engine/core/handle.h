#pragma once
// Non-owning references that read empty once their target is gone.
#include <memory>

namespace engine {

// Base of everything a Handle can point at: objects and components. The token dies with it.
class Trackable {
 public:
  Trackable() = default;
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() = default;

  std::weak_ptr<const void> LifeToken() const { return alive_; }
  // Called when the target is destroyed but its memory is not yet freed: handles read empty
  // from then on.
  void Expire() { alive_.reset(); }
  bool Expired() const { return alive_ == nullptr; }

 private:
  std::shared_ptr<const void> alive_ = std::make_shared<char>();
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: a null handle reads like a null pointer
  Handle(T* target) {        // NOLINT: implicit, so handles read like pointers
    if (target != nullptr && !target->Expired()) {
      ptr_ = target;
      token_ = target->LifeToken();
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
      : Handle(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { *this = Handle(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
