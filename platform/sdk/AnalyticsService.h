#pragma once
// The analytics events of the remote-configuration service: an event by name, optionally with
// named parameters (string, integer or double values).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vx {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  static AnalyticsService* Current();
  static void SetCurrent(AnalyticsService* service);

  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    LogEvent(name, {AnalyticsParameter{parameter, value}});
  }
};

}  // namespace vx
