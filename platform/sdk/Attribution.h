#pragma once
// The attribution SDK: started once with the app token, then events by event token and
// ad-revenue records.
#include <string>

namespace vx {

struct AttributionConfig {
  std::string appToken;
  std::string environment = "production";
  std::string logLevel = "verbose";
};

struct AdRevenueRecord {
  std::string source;
  double revenue = 0;
  std::string currency;
  std::string network;
  std::string unit;
  std::string placement;
};

class Attribution {
 public:
  virtual ~Attribution() = default;
  static Attribution* Current();
  static void SetCurrent(Attribution* sdk);

  virtual void Start(const AttributionConfig& config) = 0;
  virtual bool IsStarted() const = 0;
  /// Before Start, events are dropped with a warning.
  virtual void TrackEvent(const std::string& eventToken) = 0;
  virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace vx
