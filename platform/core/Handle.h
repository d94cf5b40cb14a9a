#pragma once
// Liveness handles: anything that outlives a frame (tweens, routines, delayed calls, SDK callbacks)
// refers to engine objects through a Handle, which reads as null once the target is destroyed.
#include <memory>

namespace vx {

struct LifeToken {
  bool alive = true;
};

/// Base of every engine object that can be destroyed: owns the liveness token handles share.
class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  const std::shared_ptr<LifeToken>& Life() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) : ptr_(target), life_(target ? target->Life() : nullptr) {}  // NOLINT

  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace vx
