#pragma once
// The mediation path: the ad service drives the mediation SDK itself. Its banner shows whenever
// a load completes and retries failed loads with the shared backoff; interstitials and rewarded
// adverts are preloaded every 60 frames.
#include "ads/AdPath.h"
#include "platform/core/Handle.h"

#include <functional>
#include <memory>
#include <string>

namespace vx {

class MediationAds;
struct AdError;

struct MediationAdUnits {
  std::string sdkKey;
  std::string testDeviceId;
  std::string banner;
  std::string interstitial;
  std::string rewarded;
  std::string appOpen;
};

class MediationAdPath final : public AdPath {
 public:
  MediationAdPath(AdPathHost& host, MediationAdUnits units);
  ~MediationAdPath() override;
  MediationAdPath(const MediationAdPath&) = delete;
  MediationAdPath& operator=(const MediationAdPath&) = delete;

  /// The mediation app-open advert.
  class AppOpenManager {
   public:
    AppOpenManager(MediationAdPath& owner, std::string adUnitId);
    const std::string AppOpenAdUnitId;
    /// Shows the ready advert, or raises the ad service's ReloadAppOpenAd and requests one.
    void ShowAdIfReady();

   private:
    MediationAdPath& owner_;
  };

  void Start() override;
  void Update() override;
  void OnResume() override;
  bool IsInterstitialReady() override;
  bool ShowInterstitial(Show show) override;
  bool ContinuesAfterClose() const override { return false; }
  bool IsRewardedReady() override;
  bool ShowRewarded(Show show) override;
  void ShowBanner() override;
  float BannerHeight() const override;
  bool IsAppOpenReady() override { return appOpenReady_; }
  bool ShowAppOpen(std::function<void()> closed) override;
  void ShowAppOpenOnResume() override;
  bool IsGDPR() const override;
  void ShowPrivacyOptions(std::function<void()> done) override;

 private:
  static MediationAds* Sdk();
  void OnInitialized();
  void OnBannerLoaded(const AdInfo& info);
  void OnBannerLoadFailed(const AdError& error);
  void ScheduleBannerRetry();
  Routine BannerRetry(float delay);
  void LoadBanner();
  void OnAppOpenFinished();

  AdPathHost& host_;
  MediationAdUnits units_;
  /// Handlers reach the path through this: the SDK may outlive it.
  std::shared_ptr<MediationAdPath*> self_;
  std::unique_ptr<AppOpenManager> appOpenManager_;
  bool appOpenReady_ = false;
  Show interstitial_;
  Show rewarded_;
  std::function<void()> appOpenFinished_;
  int bannerRetryCount_ = 0;
  RoutineId bannerRetryRoutine_ = 0;
};

}  // namespace vx
