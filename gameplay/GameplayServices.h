#pragma once
// The painting screens' calls out to services that live in other folders: analytics,
// attribution, the games service, connectivity and the level-complete screen's events. One
// place, so each is a single call to wire when its service lands.
#include "platform/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

class GameplayServices {
 public:
  GameplayServices() = delete;

  // ---- Analytics and attribution ----
  static void LogLevelStarted(const std::string& flag, int level, std::string_view region);
  static void LogLevelCompleted(std::string_view prefix, const std::string& flag, int level,
                                std::string_view region);
  static void LogLevelFailed(const std::string& flag, int level, std::string_view region);
  static void LogAdEvent(std::string_view name);
  static void LogCustomEvent(std::string_view name);
  /// Main-level completion milestones of the attribution service.
  static void AttributionLevelComplete(int level);

  // ---- Games service ----
  static void ReportScore(int score);
  static bool SocialAuthenticated();
  static void SocialAuthenticate();
  /// Signs in first when needed, then runs `open`; a failed sign-in tells the player.
  static void SocialSignInThen(std::function<void()> open);

  // ---- Connectivity ----
  static void CheckConnection();
  static bool IsConnected();
  /// The one listener of connection probes (replaces any earlier one); empty clears it.
  static void SetConnectionListener(std::function<void(bool connected)> listener);

  // ---- Level-complete screen ----
  /// Raises the open event with the level's coins; false when no screen listens.
  static bool OpenLevelCompleteScreen(int coins);
  /// Listens to the screen's "load next level" event; the id removes the listener.
  [[nodiscard]] static Subscription SubscribeLoadNextLevel(std::function<void()> listener);
};

}  // namespace vx
