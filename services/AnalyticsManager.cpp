#include "services/AnalyticsManager.h"

#include "platform/log/Log.h"
#include "platform/sdk/AnalyticsService.h"
#include "services/AnalyticsEvents.h"

namespace vx {

void AnalyticsManager::LogLevelStarted(const std::string& /*flag*/, int level, const std::string& region) {
  Log::Info("Level start: Level_{} at {}", level, region);
  GameAnalytics::Current()->AddProgressionEvent(ProgressionStatus::Start, AnalyticsEvents::Progression(level));
}

void AnalyticsManager::LogLevelCompleted(const std::string& prefix, const std::string& /*flag*/, int level,
                                         const std::string& region) {
  Log::Info("Level complete: Level_{} at {}", level, region);
  GameAnalytics::Current()->AddProgressionEvent(ProgressionStatus::Complete, AnalyticsEvents::Progression(level));
  AnalyticsService::Current()->LogEvent(prefix.empty() ? AnalyticsEvents::LevelProgress : prefix,
                                        AnalyticsEvents::LevelCompletedParameter, AnalyticsEvents::LevelValue(level));
}

void AnalyticsManager::LogPackLevelCompleted(const std::string& prefix, int level) {
  AnalyticsService::Current()->LogEvent(prefix, AnalyticsEvents::LevelCompletedParameter,
                                        AnalyticsEvents::LevelValue(level));
}

void AnalyticsManager::LogLevelFailed(const std::string& /*flag*/, int level, const std::string& region) {
  Log::Info("Level fail: Level_{} at {}", level, region);
  GameAnalytics::Current()->AddProgressionEvent(ProgressionStatus::Fail, AnalyticsEvents::Progression(level));
}

void AnalyticsManager::LogCustomEvent(const std::string& eventName) {
  GameAnalytics::Current()->AddDesignEvent(eventName);
  AnalyticsService::Current()->LogEvent(eventName);
}

void AnalyticsManager::LogAdEvent(const std::string& eventName) {
  Log::Info("[ANALYTICS] New ad event: {}", eventName);
  AnalyticsService::Current()->LogEvent(eventName);
}

void AnalyticsManager::LogAdImpression(const std::string& adPlatform, const std::string& adSource,
                                       const std::string& adUnitName, const std::string& adFormat, double value,
                                       const std::string& currency) {
  AnalyticsService::Current()->LogEvent(AnalyticsEvents::AdImpression, {{"ad_platform", adPlatform},
                                                                        {"ad_source", adSource},
                                                                        {"ad_unit_name", adUnitName},
                                                                        {"ad_format", adFormat},
                                                                        {"value", value},
                                                                        {"currency", currency}});
}

void AnalyticsManager::LogGameAnalyticsAdEvent(GameAnalyticsAdAction action, GameAnalyticsAdType type,
                                               const std::string& network, const std::string& placement) {
  GameAnalytics::Current()->AddAdEvent(action, type, network, placement);
}

}  // namespace vx
