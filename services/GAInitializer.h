#pragma once
// Starts the game-analytics SDK once, before the first frame of the first scene. Phones that ask
// the player about tracking get the question first and start the SDK on any answer.
#include "platform/core/Component.h"
#include "platform/sdk/GameAnalytics.h"

namespace vx {

class GAInitializer : public Component {
 public:
  void Start() override;

  // Answers of the tracking-authorisation question; each starts the SDK.
  void GameAnalyticsATTListenerNotDetermined() { InitializeSdk(); }
  void GameAnalyticsATTListenerRestricted() { InitializeSdk(); }
  void GameAnalyticsATTListenerDenied() { InitializeSdk(); }
  void GameAnalyticsATTListenerAuthorized() { InitializeSdk(); }

 private:
  void InitializeSdk();
};

}  // namespace vx
