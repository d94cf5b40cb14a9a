#pragma once
#include "platform/sdk/GameAnalytics.h"
#include "platform/sdk/SdkTimer.h"

namespace vx {

/// Game-analytics events appended to the event log under the back end "game_analytics": names
/// "initialize", "progression", "design" and "ad".
class EventLogGameAnalytics final : public GameAnalytics {
 public:
  void Initialize(const std::string& gameKey, const std::string& secretKey) override;
  bool IsInitialized() const override { return initialized_; }
  void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) override;
  void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;
  void AddDesignEvent(const std::string& eventId) override;
  void AddAdEvent(GameAnalyticsAdAction action, GameAnalyticsAdType type, const std::string& network,
                  const std::string& placement) override;

  /// The answer RequestTrackingAuthorization gives.
  TrackingAuthorization authorization = TrackingAuthorization::Authorized;

 private:
  bool Ready(const char* what) const;
  bool initialized_ = false;
  SdkLife life_;
};

}  // namespace vx
