#pragma once
// Delivers the answers of the simulated device services: never inside the call that asked, always
// on the main thread during a later frame, after a latency measured in unscaled time (so a paused
// game does not hold back the device). An answer whose service has died is dropped.
#include "platform/core/Handle.h"

#include <functional>
#include <memory>

namespace vx {

class SdkTimer {
 public:
  /// Runs `fn` once `seconds` of unscaled time have passed (at least one frame later), unless
  /// `owner` has died by then.
  static void After(double seconds, std::function<void()> fn, std::weak_ptr<LifeToken> owner);
};

/// A liveness token for objects that are not engine objects (the simulated SDKs).
class SdkLife {
 public:
  SdkLife() : token_(std::make_shared<LifeToken>()) {}
  ~SdkLife() { token_->alive = false; }
  SdkLife(const SdkLife&) = delete;
  SdkLife& operator=(const SdkLife&) = delete;
  std::weak_ptr<LifeToken> Weak() const { return token_; }
  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 private:
  std::shared_ptr<LifeToken> token_;
};

}  // namespace vx
