#pragma once
#include "platform/sdk/Attribution.h"

namespace vx {

/// Attribution calls appended to the event log under the back end "attribution": names "start"
/// (environment and log level; the app token is never written), "event" (the event token) and
/// "ad_revenue" (the record).
class EventLogAttribution final : public Attribution {
 public:
  void Start(const AttributionConfig& config) override;
  bool IsStarted() const override { return started_; }
  void TrackEvent(const std::string& eventToken) override;
  void TrackAdRevenue(const AdRevenueRecord& record) override;

 private:
  bool started_ = false;
};

}  // namespace vx
