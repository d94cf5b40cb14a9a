#pragma once
// Starts the direct ad-network SDK: waits for the consent controller, gathers consent, starts the
// SDK once advert requests are allowed (at most one start in flight, whoever asks), logs each
// adapter's state, and retries a start that brought no status with the shared backoff.
#include "platform/core/Component.h"
#include "platform/sdk/ads/DirectAdInfo.h"

#include <optional>

namespace vx {

class DirectAdsInitializer final : public Component {
 public:
  static DirectAdsInitializer* Instance();
  /// Not set until a start answered; true once the SDK reported its adapters.
  static std::optional<bool> IsInitialized();

  void OpenAdInspector();

  bool initializing() const { return isInitializing_; }
  bool retryPending() const { return retryRoutine_ != 0; }
  int retryCount() const { return retryCount_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  Routine Run();
  void Initialize();
  void OnInitialized(std::optional<InitializationStatus> status);
  void ScheduleRetry();
  Routine RetryAfter(float delay);
  void Rearm();

  std::optional<bool> isInitialized_;
  bool isInitializing_ = false;
  /// Consent allowed a start once: before that there is nothing to re-arm.
  bool asked_ = false;
  int retryCount_ = 0;
  RoutineId retryRoutine_ = 0;
};

}  // namespace vx
