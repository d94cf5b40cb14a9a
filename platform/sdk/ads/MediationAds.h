#pragma once
// The advertising mediation SDK as the game sees it: start-up, full-screen adverts (interstitial,
// rewarded, app-open), the banner and the consent flow. Answers never come back inside the call
// that asked: every event is raised on the main thread during a later frame.
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/sdk/ads/AdFormat.h"
#include "platform/sdk/ads/AdInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace vx {

enum class ConsentGeography { Unknown, Gdpr, Other };
enum class BannerPosition { BottomCenter, TopCenter };

/// Events of one full-screen format.
struct FullScreenAdEvents {
  Event<const AdInfo&> loaded;
  Event<const std::string&, const AdError&> loadFailed;  ///< ad unit id, error
  Event<const AdInfo&> displayed;
  Event<const AdInfo&, const AdError&> displayFailed;
  Event<const AdInfo&> hidden;
  Event<const AdInfo&> revenuePaid;
  /// Rewarded adverts only: raised once the advert was watched to the end, before `hidden`.
  Event<const AdInfo&, const AdReward&> rewardReceived;
};

struct BannerAdEvents {
  Event<const AdInfo&> loaded;
  Event<const std::string&, const AdError&> loadFailed;
  Event<const AdInfo&> revenuePaid;
};

class MediationAds {
 public:
  virtual ~MediationAds() = default;

  /// The SDK chosen at start-up, or null when there is none.
  static MediationAds* Current();
  static void SetCurrent(MediationAds* sdk);

  // ---- Start-up ----
  virtual void SetSdkKey(std::string key) = 0;
  virtual void SetTestDeviceAdvertisingIds(std::vector<std::string> ids) = 0;
  /// Starts the SDK for these ad units; `initialized` fires when it is ready.
  virtual void Initialize(std::vector<std::string> adUnitIds) = 0;
  virtual bool IsInitialized() const = 0;

  // ---- Full-screen adverts ----
  /// Requests an advert; ignored while one is loading or ready for the unit.
  virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
  /// Shows the ready advert; without one, `displayFailed` follows.
  virtual void Show(AdFormat format, const std::string& adUnitId, const std::string& placement = {}) = 0;

  // ---- Banner ----
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void LoadBanner(const std::string& adUnitId) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  /// Canvas units a banner covers at the bottom (or top) of the screen.
  virtual float BannerHeight() const = 0;

  // ---- Consent ----
  virtual ConsentGeography consentGeography() const = 0;
  /// Shows the privacy-options flow for a user who already answered; `done` gets an error text
  /// (empty on success).
  virtual void ShowConsentFlowForExistingUser(std::function<void(const std::string& error)> done) = 0;

  // ---- Events ----
  Event<> initialized;
  BannerAdEvents banner;
  /// Events of a full-screen format (Banner answers the interstitial set; use `banner`).
  FullScreenAdEvents& events(AdFormat format);

 private:
  FullScreenAdEvents interstitial_;
  FullScreenAdEvents rewarded_;
  FullScreenAdEvents appOpen_;
};

}  // namespace vx
