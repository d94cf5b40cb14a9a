#include "platform/sdk/EventLogAttribution.h"

#include "platform/log/Log.h"
#include "platform/sdk/EventLog.h"

#include <algorithm>
#include <cctype>

namespace vx {

namespace {
bool TokenShaped(const std::string& token) {
  return token.size() == 12 && std::all_of(token.begin(), token.end(), [](unsigned char c) {
           return std::isdigit(c) || std::islower(c);
         });
}
}  // namespace

void EventLogAttribution::Start(const AttributionConfig& config) {
  if (started_) {
    Log::Warning("[Attribution] already started");
    return;
  }
  if (!TokenShaped(config.appToken)) Log::Warning("[Attribution] the app token is not 12 lowercase letters and digits");
  started_ = true;
  EventLog::Append(EventLog::Attribution, "start",
                   {{"environment", config.environment}, {"log_level", config.logLevel}});
}

void EventLogAttribution::TrackEvent(const std::string& eventToken) {
  if (!started_) {
    Log::Warning("[Attribution] not started; event dropped");
    return;
  }
  if (!TokenShaped(eventToken)) Log::Warning("[Attribution] an event token is not 12 lowercase letters and digits");
  EventLog::Append(EventLog::Attribution, "event", {{"event_token", eventToken}});
}

void EventLogAttribution::TrackAdRevenue(const AdRevenueRecord& r) {
  if (!started_) {
    Log::Warning("[Attribution] not started; ad revenue dropped");
    return;
  }
  EventLog::Append(EventLog::Attribution, "ad_revenue",
                   {{"source", r.source},
                    {"revenue", r.revenue},
                    {"currency", r.currency},
                    {"network", r.network},
                    {"unit", r.unit},
                    {"placement", r.placement}});
}

}  // namespace vx
