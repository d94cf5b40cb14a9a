#pragma once
// The small façade most of the game reports progress and advert activity through: level
// progression to game analytics and to the analytics service, design events and advert events.
#include "core/Singleton.h"
#include "platform/sdk/GameAnalytics.h"

#include <string>

namespace vx {

class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  /// `flag` is accepted and not used; `region` ("General", "Tour2") is only logged.
  void LogLevelStarted(const std::string& flag, int level, const std::string& region);
  /// Sends the analytics event `prefix` ("LevelProgress" when empty) with "levelCompleted".
  void LogLevelCompleted(const std::string& prefix, const std::string& flag, int level, const std::string& region);
  void LogPackLevelCompleted(const std::string& prefix, int level);
  void LogLevelFailed(const std::string& flag, int level, const std::string& region);
  /// A game-analytics design event, then the same name as an analytics event.
  void LogCustomEvent(const std::string& eventName);
  /// An analytics event only.
  void LogAdEvent(const std::string& eventName);

  /// "ad_impression" with its six parameters in their fixed order.
  static void LogAdImpression(const std::string& adPlatform, const std::string& adSource,
                              const std::string& adUnitName, const std::string& adFormat, double value,
                              const std::string& currency);
  /// A game-analytics advert event (the mediation path's show and reward events).
  static void LogGameAnalyticsAdEvent(GameAnalyticsAdAction action, GameAnalyticsAdType type,
                                      const std::string& network, const std::string& placement);
};

}  // namespace vx
