#pragma once

namespace vx {

/// The one retry rule of every advert load or SDK start-up that can fail: a doubling, jittered
/// delay, and a fixed number of retries after which callers wait for the app to come back to
/// the foreground.
class AdRetryBackoff {
 public:
  AdRetryBackoff() = delete;

  /// Callers stop scheduling retries once their count has reached this.
  static constexpr int MaxRetries = 5;

  /// Seconds to wait before the next retry; `retryCount` is the number of retries already made
  /// (0 before the first). Draws from the engine's shared random generator.
  static float GetDelaySeconds(int retryCount);

 private:
  static constexpr float BaseDelaySeconds = 2.0f;
  static constexpr float MaxDelaySeconds = 64.0f;
  static constexpr float JitterFraction = 0.2f;
  static constexpr float MinDelaySeconds = 0.5f;
};

}  // namespace vx
