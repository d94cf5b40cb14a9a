#include "platform/sdk/EventLogAnalytics.h"

#include "platform/sdk/EventLog.h"

namespace vx {

void EventLogAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  auto params = nlohmann::ordered_json::object();
  for (const auto& p : parameters) {
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  }
  EventLog::Append(EventLog::Analytics, name, params);
}

}  // namespace vx
