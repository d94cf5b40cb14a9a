#pragma once
// The one entry point of the game for adverts. Two interchangeable paths stand behind it, chosen
// once per process from the remote values: the mediation SDK or the direct ad network, each its
// own AdPath. What both share is done here, once: game time stops while an interstitial covers
// the game, the music is silent during rewarded videos, the audio-advert SDK hears when a
// full-screen advert is up, and the counters attribution reads, the analytics events and the
// attribution start. The SDKs themselves are installed by SdkSetup.
#include "core/GameContext.h"
#include "ads/AdPath.h"
#include "ads/AdRevenueHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vx {

class Settings;

class AdService : public Component, private AdPathHost {
 public:
  /// The live instance, or null.
  static AdService* Instance();
  /// Mediation path: an app-open advert was asked for and none was ready.
  [[nodiscard]] static Event<>& ReloadAppOpenAd() { return GameContext::Current().events.reloadAppOpenAd; }
  /// Creates the service on an object of its own, with its ad units read from the settings.
  static AdService* Create(const Settings& settings);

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
  /// The direct network's ad units.
  std::string directAppOpenUnit;
  std::string directInterstitialUnit;
  std::string directRewardedUnit;
  std::string directBannerUnit;
  /// Reads the keys and ad unit ids of both paths ("ads.mediation.*", "ads.direct.*_unit").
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
  /// Canvas units the banner takes at the bottom of the screen, from the path in use (before the
  /// choice, from the mediation SDK); 0 with no SDK at all.
  static float BannerHeight();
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
  /// One full-screen showing as the service follows it.
  struct Showing {
    bool opened = false;
    bool ended = false;
    bool granted = false;
    std::function<void(bool)> callback;
    std::function<void()> onContinue;
  };

  void Initialize();
  void OnResume();
  /// False when the path refused: nothing it set is left behind, and the continuation is the
  /// caller's to run.
  bool BeginInterstitial(std::function<void()> onContinue);
  void InterstitialOpened(Showing& showing, const AdInfo* info);
  void EndInterstitial(const std::shared_ptr<Showing>& showing, bool shown);
  void RewardedOpened(Showing& showing);
  void RewardEarned(Showing& showing, const AdInfo* info);
  void EndRewarded(const std::shared_ptr<Showing>& showing, bool shown);

  // AdPathHost
  void StartAttribution() override;
  void FreezeGameTime() override;
  void MediationRevenuePaid(const AdInfo& info) override;
  RoutineId StartPathRoutine(Routine routine) override { return StartRoutine(std::move(routine)); }
  void StopPathRoutine(RoutineId id) override { StopRoutine(id); }

  // Outward calls: audio adverts, music, analytics, the alert.
  static void AudioAdsPause(bool paused);
  static void ToggleMusic(bool on);
  static void LogAdEvent(std::string_view name);
  static void GameAnalyticsAdEvent(AdFormat format, const AdInfo& info);
  static void DismissAlert();

  bool useAdmob_ = false;
  bool initialized_ = false;
  bool attributionStarted_ = false;
  /// Game time was stopped for an interstitial.
  bool frozen_ = false;
  std::unique_ptr<AdPath> path_;
  std::shared_ptr<Showing> interstitial_;
  std::shared_ptr<Showing> rewarded_;
  std::uint32_t interstitialImpressions_ = 0;
  std::uint32_t rewardedImpressions_ = 0;
  int entranceCount_ = 0;
  AdRevenueHandler* revenueHandler_ = nullptr;
};

}  // namespace vx
