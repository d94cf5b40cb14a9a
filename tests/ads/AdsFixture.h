#pragma once
// A running engine with the scripted mediation SDK, the recording audio-advert SDK and the ad
// service, as the game sets them up at start-up (SdkSetup installs the SDKs).
#include "services/RemoteConfig.h"
#include "ads/AdService.h"
#include "ads/DirectAdsManager.h"
#include "platform/app/Settings.h"
#include "platform/core/Random.h"
#include "platform/sdk/GameAnalytics.h"
#include "platform/sdk/SdkSetup.h"
#include "platform/sdk/ads/SimulatedAudioAds.h"
#include "platform/sdk/ads/SimulatedMediationAds.h"
#include "platform/time/Time.h"
#include "support/GameFixture.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace vx::test {

class AdsFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The registered defaults, not yet read out.
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.IntGraceLevel = 2; });
    Random::InitState(42);
    // The deployment's attribution tokens and fresh analytics back ends for every test.
    Settings::Instance().Load(std::filesystem::path(VEXALOO_CONFIG_DIR) / "settings.json");
    SdkSetup::Install();
    GameAnalytics::Current()->Initialize("test-game", "test-secret");
    audio_ = SdkSetup::SimulatedAudio();
    sdk_ = SdkSetup::SimulatedMediation();
    sdk_->config() = Config();
    Settings settings;
    settings.SetJson({{"ads",
                       {{"mediation",
                         {{"sdk_key", "test-key"},
                          {"test_device_id", "device-1"},
                          {"banner_unit", "banner-1"},
                          {"interstitial_unit", "inter-1"},
                          {"rewarded_unit", "rewarded-1"},
                          {"app_open_unit", "appopen-1"}}}}}});
    ads_ = AdService::Create(settings);
  }
  void TearDown() override {
    DirectAdsManager::SetInstance(nullptr);
    GameFixture::TearDown();
    SdkSetup::Uninstall();
    Settings::Instance().SetJson(nlohmann::ordered_json::object());
  }

  /// The SDK's behaviour for this fixture: answers on the next frame, always fills.
  virtual SimulatedAdConfig Config() { return SimulatedAdConfig::Deterministic(); }

  /// Remote values arrive; the service starts its path and the SDK fills its first adverts.
  void StartAds() {
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.IsReady = true; });
    Frames(3);
  }

  SimulatedMediationAds& sdk() { return *sdk_; }
  AdService& ads() { return *ads_; }
  SimulatedAudioAds& audio() { return *audio_; }

  SimulatedAudioAds* audio_ = nullptr;
  SimulatedMediationAds* sdk_ = nullptr;
  AdService* ads_ = nullptr;
};

/// A direct-network manager whose answers and callbacks the test controls.
class FakeDirectManager : public DirectAdsManager {
 public:
  FakeDirectManager() { SetInstance(this); }
  ~FakeDirectManager() override {
    if (Instance() == this) SetInstance(nullptr);
  }

  bool canShowInterstitial = true;
  bool canShowRewarded = true;
  bool tryShowSucceeds = true;
  bool initDone = true;
  std::function<void()> onInterstitialClosed;
  std::function<void()> onInterstitialFailed;
  std::function<void()> onReward;
  std::function<void()> onRewardedClosed;
  std::function<void()> onRewardedFailed;

  Routine InitAsync() override {
    co_await WaitUntil([this] { return initDone; });
  }
  bool CanShowInterstitialAd() override { return canShowInterstitial; }
  bool TryShowInterstitialAd(std::function<void()> onAdClosed, std::function<void()> onShowFailed) override {
    if (!tryShowSucceeds || !canShowInterstitial) return false;
    onInterstitialClosed = std::move(onAdClosed);
    onInterstitialFailed = std::move(onShowFailed);
    return true;
  }
  bool CanShowRewardedAd() override { return canShowRewarded; }
  bool TryShowRewardedAd(std::function<void()> reward, std::function<void()> closed,
                         std::function<void()> failed) override {
    if (!tryShowSucceeds || !canShowRewarded) return false;
    onReward = std::move(reward);
    onRewardedClosed = std::move(closed);
    onRewardedFailed = std::move(failed);
    return true;
  }
  bool IsAppOpenAdReady() override { return false; }
  bool TryShowAppOpenAd(std::function<void()>) override { return false; }
  void LoadBannerIfPossible() override {}
  void ShowBannerIfPossible() override {}
};

}  // namespace vx::test
