#pragma once
// A listener's place on an Event that takes it off again when the subscription is destroyed or
// reset, so a component holding one as a member cannot leave a listener behind. It is safe when
// the event goes first: the subscription then holds nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace vx {

class Subscription {
 public:
  using Remover = std::function<void(std::uint64_t)>;

  Subscription() = default;
  Subscription(std::weak_ptr<Remover> remover, std::uint64_t id) : remover_(std::move(remover)), id_(id) {}
  ~Subscription() { Reset(); }
  Subscription(Subscription&& o) noexcept : remover_(std::move(o.remover_)), id_(o.id_) { o.remover_.reset(); }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      remover_ = std::move(o.remover_);
      id_ = o.id_;
      o.remover_.reset();
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  /// Takes the listener off now (nothing when the event is gone or this holds nothing).
  void Reset() {
    if (auto remove = remover_.lock()) (*remove)(id_);
    remover_.reset();
  }
  /// Whether the listener is still on a live event.
  bool Active() const { return !remover_.expired(); }

 private:
  std::weak_ptr<Remover> remover_;
  std::uint64_t id_ = 0;
};

}  // namespace vx
