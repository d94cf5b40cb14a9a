#pragma once
// The game-analytics SDK: start-up, tracking authorisation, progression, design and advert events.
#include <functional>
#include <string>

namespace vx {

enum class ProgressionStatus { Start, Complete, Fail };
enum class GameAnalyticsAdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class GameAnalyticsAdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner, AppOpen };
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

const char* ToString(ProgressionStatus status);
const char* ToString(GameAnalyticsAdAction action);
const char* ToString(GameAnalyticsAdType type);

class GameAnalytics {
 public:
  virtual ~GameAnalytics() = default;
  static GameAnalytics* Current();
  static void SetCurrent(GameAnalytics* sdk);

  /// Keys are deployment settings; events sent before this are dropped with a warning.
  virtual void Initialize(const std::string& gameKey, const std::string& secretKey) = 0;
  virtual bool IsInitialized() const = 0;
  /// Phones that ask for it answer once, on a later frame.
  virtual void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) = 0;
  virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
  virtual void AddDesignEvent(const std::string& eventId) = 0;
  virtual void AddAdEvent(GameAnalyticsAdAction action, GameAnalyticsAdType type, const std::string& network,
                          const std::string& placement) = 0;
};

}  // namespace vx
