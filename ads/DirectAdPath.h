#pragma once
// The direct-network path: the consent controller, the SDK start-up, the three full-screen
// controllers, the banner and the manager in front of them, made when this path is chosen (each
// only if none lives yet), and the ad service's wiring to that manager.
#include "ads/AdPath.h"

#include <cstdint>
#include <string>

namespace vx {

class DirectAdsManager;

struct DirectAdUnits {
  std::string appOpen;
  std::string interstitial;
  std::string rewarded;
  std::string banner;
};

class DirectAdPath final : public AdPath {
 public:
  DirectAdPath(AdPathHost& host, DirectAdUnits units);
  ~DirectAdPath() override;
  DirectAdPath(const DirectAdPath&) = delete;
  DirectAdPath& operator=(const DirectAdPath&) = delete;

  void Start() override;
  bool IsInterstitialReady() override;
  bool ShowInterstitial(Show show) override;
  bool ContinuesAfterClose() const override { return true; }
  bool IsRewardedReady() override;
  bool ShowRewarded(Show show) override;
  void ShowBanner() override;
  float BannerHeight() const override;
  bool IsAppOpenReady() override;
  bool ShowAppOpen(std::function<void()> closed) override;
  void ShowAppOpenOnResume() override;
  bool IsGDPR() const override;
  void ShowPrivacyOptions(std::function<void()> done) override;

  /// Makes whichever direct-network components do not live yet.
  static void CreateComponents(const DirectAdUnits& units);

 private:
  Routine WireAdmobAsync();

  AdPathHost& host_;
  DirectAdUnits units_;
  /// The manager whose interstitial-opened event this path listens to.
  DirectAdsManager* wired_ = nullptr;
  std::uint64_t openedId_ = 0;
};

}  // namespace vx
