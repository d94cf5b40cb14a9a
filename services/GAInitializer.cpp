#include "services/GAInitializer.h"

#include "platform/app/Application.h"
#include "platform/app/Settings.h"

namespace vx {

void GAInitializer::Start() {
  if (Application::platform() != "iOS") {
    InitializeSdk();
    return;
  }
  Handle<GAInitializer> self(this);
  GameAnalytics::Current()->RequestTrackingAuthorization([self](TrackingAuthorization answer) {
    GAInitializer* me = self.Get();
    if (!me) return;
    switch (answer) {
      case TrackingAuthorization::NotDetermined: me->GameAnalyticsATTListenerNotDetermined(); break;
      case TrackingAuthorization::Restricted: me->GameAnalyticsATTListenerRestricted(); break;
      case TrackingAuthorization::Denied: me->GameAnalyticsATTListenerDenied(); break;
      case TrackingAuthorization::Authorized: me->GameAnalyticsATTListenerAuthorized(); break;
    }
  });
}

void GAInitializer::InitializeSdk() {
  const auto& s = Settings::Instance();
  GameAnalytics::Current()->Initialize(s.GetString("game_analytics.game_key"), s.GetString("game_analytics.secret_key"));
}

}  // namespace vx
