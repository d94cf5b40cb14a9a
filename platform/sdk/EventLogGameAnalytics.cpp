#include "platform/sdk/EventLogGameAnalytics.h"

#include "platform/log/Log.h"
#include "platform/sdk/EventLog.h"

namespace vx {

void EventLogGameAnalytics::Initialize(const std::string& gameKey, const std::string& secretKey) {
  if (initialized_) return;
  if (gameKey.empty() || secretKey.empty()) {
    Log::Warning("[GameAnalytics] game key or secret key missing; events are sent anyway");
  }
  initialized_ = true;
  EventLog::Append(EventLog::GameAnalytics, "initialize");
}

void EventLogGameAnalytics::RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) {
  SdkTimer::After(0.2, [this, listener = std::move(listener)] {
    if (listener) listener(authorization);
  }, life_.Weak());
}

bool EventLogGameAnalytics::Ready(const char* what) const {
  if (!initialized_) Log::Warning("[GameAnalytics] not initialised; {} event dropped", what);
  return initialized_;
}

void EventLogGameAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
  if (!Ready("progression")) return;
  EventLog::Append(EventLog::GameAnalytics, "progression",
                   {{"status", ToString(status)}, {"progression", progression}});
}

void EventLogGameAnalytics::AddDesignEvent(const std::string& eventId) {
  if (!Ready("design")) return;
  EventLog::Append(EventLog::GameAnalytics, "design", {{"event_id", eventId}});
}

void EventLogGameAnalytics::AddAdEvent(GameAnalyticsAdAction action, GameAnalyticsAdType type,
                                       const std::string& network, const std::string& placement) {
  if (!Ready("ad")) return;
  EventLog::Append(EventLog::GameAnalytics, "ad",
                   {{"action", ToString(action)}, {"type", ToString(type)}, {"network", network},
                    {"placement", placement}});
}

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "Undefined";
}

const char* ToString(GameAnalyticsAdAction action) {
  switch (action) {
    case GameAnalyticsAdAction::Clicked: return "Clicked";
    case GameAnalyticsAdAction::Show: return "Show";
    case GameAnalyticsAdAction::FailedShow: return "FailedShow";
    case GameAnalyticsAdAction::RewardReceived: return "RewardReceived";
    case GameAnalyticsAdAction::Request: return "Request";
    case GameAnalyticsAdAction::Loaded: return "Loaded";
  }
  return "Undefined";
}

const char* ToString(GameAnalyticsAdType type) {
  switch (type) {
    case GameAnalyticsAdType::Video: return "Video";
    case GameAnalyticsAdType::RewardedVideo: return "RewardedVideo";
    case GameAnalyticsAdType::Playable: return "Playable";
    case GameAnalyticsAdType::Interstitial: return "Interstitial";
    case GameAnalyticsAdType::OfferWall: return "OfferWall";
    case GameAnalyticsAdType::Banner: return "Banner";
    case GameAnalyticsAdType::AppOpen: return "AppOpen";
  }
  return "Undefined";
}

}  // namespace vx
