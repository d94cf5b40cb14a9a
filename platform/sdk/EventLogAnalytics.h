#pragma once
#include "platform/sdk/AnalyticsService.h"

namespace vx {

/// Analytics events appended to the event log under the back end "analytics".
class EventLogAnalytics final : public AnalyticsService {
 public:
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;
  using AnalyticsService::LogEvent;
};

}  // namespace vx
