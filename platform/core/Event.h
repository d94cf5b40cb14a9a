#pragma once
#include "platform/core/Subscription.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vx {

/// A multicast event. Listeners added or removed while it fires take effect from the next call.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Event() = default;
  /// A copy has the listeners but none of the original's subscriptions.
  Event(const Event& o) : listeners_(o.listeners_), nextId_(o.nextId_) {}
  Event& operator=(const Event& o) {
    listeners_ = o.listeners_;
    nextId_ = o.nextId_;
    return *this;
  }

  /// Adds `fn` for as long as the returned subscription lives.
  [[nodiscard]] Subscription Subscribe(Listener fn) {
    if (!remover_) remover_ = std::make_shared<Subscription::Remover>([this](Id id) { Remove(id); });
    return Subscription(remover_, Add(std::move(fn)));
  }
  Id Add(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void Remove(Id id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const Entry& e) { return e.id == id; }),
                     listeners_.end());
  }
  void Clear() { listeners_.clear(); }
  bool Empty() const { return listeners_.empty(); }
  std::size_t Size() const { return listeners_.size(); }
  void operator()(Args... args) const {
    auto copy = listeners_;
    for (auto& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  Id nextId_ = 1;
  /// Shared with the subscriptions, which see it expire with the event.
  std::shared_ptr<Subscription::Remover> remover_;
};

}  // namespace vx
