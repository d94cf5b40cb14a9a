#include "platform/core/Dispatcher.h"

namespace vx {

Dispatcher& Dispatcher::Instance() {
  static Dispatcher d;
  return d;
}

void Dispatcher::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(fn));
}

void Dispatcher::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  // Posted during this drain: next frame.
  for (auto& fn : batch) fn();
}

void Dispatcher::Clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

std::size_t Dispatcher::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace vx
