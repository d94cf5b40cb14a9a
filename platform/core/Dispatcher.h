#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace vx {

/// Worker threads never touch game state: they post closures that run on the main thread at the
/// start of the next frame.
class Dispatcher {
 public:
  static Dispatcher& Instance();
  /// Thread-safe.
  void Post(std::function<void()> fn);
  /// Runs everything posted so far, in order; main thread only.
  void Drain();
  void Clear();
  std::size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace vx
