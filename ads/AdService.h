#pragma once
// The one entry point of the game for adverts. Two interchangeable paths stand behind it, chosen
// once per process from the remote values: the mediation SDK, driven here, or the direct ad
// network, driven through its manager. Besides showing adverts it keeps the counters attribution
// reads, stops game time while an interstitial covers the game, silences the music during
// rewarded videos and tells the audio-advert SDK when a full-screen advert is up.
#include "core/GameContext.h"
#include "ads/AdRevenueHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/sdk/ads/AdInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vx {

class MediationAds;
class Settings;

class AdService : public Component {
 public:
  /// The live instance, or null.
  static AdService* Instance();
  /// Mediation path: an app-open advert was asked for and none was ready.
  [[nodiscard]] static Event<>& ReloadAppOpenAd() { return GameContext::Current().events.reloadAppOpenAd; }
  /// Creates the service on an object of its own, with its ad units read from the settings.
  /// Installs our simulated mediation and audio-advert SDKs first when none is current.
  static AdService* Create(const Settings& settings);

  /// The mediation app-open advert.
  class AppOpenManager {
   public:
    AppOpenManager(AdService& owner, std::string adUnitId);
    const std::string AppOpenAdUnitId;
    /// Shows the ready advert, or raises ReloadAppOpenAd and requests one.
    void ShowAdIfReady();

   private:
    AdService& owner_;
  };

  // ---- Set with the object ----
  /// Force the path regardless of the remote values; forceApplovin wins when both are set.
  bool forceAdmob = false;
  bool forceApplovin = false;
  std::string sdkKey;
  std::string testDeviceId;
  std::string bannerAndroid;
  std::string interstitialAndroid;
  std::string rewardedAndroid;
  std::string appOpenAdUnitId;
  /// Reads the mediation keys and ad unit ids ("ads.mediation.*").
  void ReadSettings(const Settings& settings);

  // ---- State the game reads ----
  /// True while an interstitial or rewarded advert is on screen.
  bool IsAdOpened = false;
  /// Interstitial requests are ignored while set (after an earned reward).
  bool IsInterstitialAdBlocked = false;
  /// Lost levels counted since the last interstitial shown after a loss.
  int FailInterval = 0;
  Event<> OnInterstitialAdFinish;
  Event<> OnRewardedAdFinish;
  bool UseAdmob() const { return useAdmob_; }
  bool initialized() const { return initialized_; }
  /// Interstitials and rewarded videos closed in this process.
  std::uint32_t InterstitialAdImpressions() const { return interstitialImpressions_; }
  std::uint32_t RewardedAdImpressions() const { return rewardedImpressions_; }
  /// Interstitials closed across runs (stored preference).
  int TotalInterstitialViews() const;
  void SetTotalInterstitialViews(int value);

  // ---- Operations ----
  /// Whether an interstitial can be shown now; requests one when it cannot.
  bool IsInterstitialReady();
  /// Shows an interstitial if allowed; `onContinue` runs exactly once, on every path.
  void ShowInterstitialAndContinue(std::function<void()> onContinue);
  void ShowInterstitial();
  /// Whether a rewarded video can be shown now; requests one when it cannot.
  bool IsRewardedVideoAvailable();
  /// `callback(true)` when the reward is granted, `callback(false)` otherwise: exactly once.
  void ShowRewardedAd(std::function<void(bool)> callback, std::string_view placementName = {});
  void ShowBanner();
  bool IsAppOpenReady() const;
  /// Shows the app-open advert if one is ready. `onFinished` runs once when that advert has
  /// closed or failed to display, or at once when none could be shown. True when one was shown.
  bool ShowAppOpenAd(std::function<void()> onFinished = {});
  bool IsGDPR() const;
  /// Shows the privacy-options form, then dismisses the alert.
  void LoadAndShowCmpFlow();

  // ---- Links to the rest of the game ----
  /// Takes over the mediation revenue events (not owned); without one the service reports them
  /// to analytics and attribution itself.
  void SetRevenueHandler(AdRevenueHandler* handler) { revenueHandler_ = handler; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Initialize();
  void StartMediation();
  void OnMediationInitialized();
  Routine WireAdmobAsync();
  void ShowAdmobInterstitial();
  void ShowAdmobRewarded(std::function<void(bool)> callback);
  void OnResume();
  MediationAds* Sdk() const;
  const std::string& UnitFor(AdFormat format) const;

  // Mediation event handlers.
  void OnInterstitialDisplayed(const AdInfo& info);
  void OnInterstitialHidden(const AdInfo& info);
  void OnRewardedDisplayed(const AdInfo& info);
  void OnRewardedDisplayFailed(const AdInfo& info, const AdError& error);
  void OnRewardReceived(const AdInfo& info);
  void OnRewardedHidden(const AdInfo& info);
  void OnBannerLoaded(const AdInfo& info);
  void OnBannerLoadFailed(const AdError& error);
  void OnAppOpenFinished();
  void OnRevenuePaid(const AdInfo& info);
  void LoadBanner();
  void ScheduleBannerRetry();
  Routine BannerRetry(float delay);

  // Outward calls: audio adverts, music, analytics, attribution.
  static void AudioAdsPause(bool paused);
  static void ToggleMusic(bool on);
  static void LogAdEvent(std::string_view name);
  static void GameAnalyticsAdEvent(AdFormat format, const AdInfo& info);
  /// Starts attribution with this service as its impression source; `create` makes the
  /// attribution manager when there is none yet.
  void InitializeAttribution(bool create);
  static void DismissAlert();
  /// The mediation path's own revenue handling: an "ad_impression" event and an attribution record.
  static void ReportMediationRevenue(const AdInfo& info);

  bool useAdmob_ = false;
  bool initialized_ = false;
  std::unique_ptr<AppOpenManager> appOpenManager_;
  bool appLovinAppOpenReady_ = false;
  std::uint32_t interstitialImpressions_ = 0;
  std::uint32_t rewardedImpressions_ = 0;
  std::function<void(bool)> rewardCallback_;
  bool rewardGranted_ = false;
  std::function<void(bool)> interstitialStartCallback_;
  std::function<void(bool)> interstitialFinishCallback_;
  std::function<void()> appOpenFinished_;
  int entranceCount_ = 0;
  int bannerRetryCount_ = 0;
  RoutineId bannerRetryRoutine_ = 0;
  AdRevenueHandler* revenueHandler_ = nullptr;
};

}  // namespace vx
