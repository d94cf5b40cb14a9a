#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/SdkSetup.h"
#include "platform/sdk/ads/AdConsent.h"
#include "platform/sdk/ads/CanvasAdOverlay.h"
#include "platform/sdk/ads/DirectAds.h"
#include "platform/sdk/ads/SimulatedAdConsent.h"
#include "platform/sdk/ads/SimulatedDirectAds.h"
#include "platform/ui/Button.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class DirectAdsSetupTest : public GameFixture {
 protected:
  void TearDown() override {
    SdkSetup::Uninstall();
    Settings::Instance().SetJson(nlohmann::ordered_json::object());
    GameFixture::TearDown();
  }
};

TEST_F(DirectAdsSetupTest, TheDeploymentSettingsHoldTheDirectNetworksUnitsAndBehaviour) {
  ASSERT_TRUE(Settings::Instance().Load(std::filesystem::path(VEXALOO_SOURCE_DIR) / "config/settings.json"));
  const auto& s = Settings::Instance();
  for (const char* key : {"app_open_unit", "interstitial_unit", "rewarded_unit", "banner_unit"}) {
    EXPECT_FALSE(s.GetString(std::string("ads.direct.") + key).empty()) << key;
  }
  const auto config = SimulatedDirectAdConfig::FromSettings(s);
  EXPECT_FALSE(config.adverts.networks.empty());
  EXPECT_EQ(config.currency, "USD");
  EXPECT_GT(config.adverts.fillRate, 0);
}

TEST_F(DirectAdsSetupTest, SettingsDriveEveryFailureModeAndUnusableValuesKeepSaneOnes) {
  Settings s;
  s.SetJson(nlohmann::ordered_json::parse(R"({"ads": {"direct": {
      "fill_rate": 7, "load_latency_min_seconds": -3, "load_timeout_rate": 0.25, "load_timeout_seconds": 4,
      "show_fail_rate": 0.5, "init_no_status_attempts": 3, "currency": "A-CURRENCY-CODE-FAR-TOO-LONG",
      "missing_adapter_info_rate": "often", "networks": ["Only"],
      "consent": {"required": true, "given": false, "update_fails": true, "form_seconds": 1e9}}}})"));
  const auto c = SimulatedDirectAdConfig::FromSettings(s);
  EXPECT_EQ(c.adverts.fillRate, 1.0f);
  EXPECT_EQ(c.adverts.loadLatencyMinSeconds, 0.0f);
  EXPECT_EQ(c.loadTimeoutRate, 0.25f);
  EXPECT_EQ(c.loadTimeoutSeconds, 4.0f);
  EXPECT_EQ(c.adverts.showFailRate, 0.5f);
  EXPECT_EQ(c.initNoStatusAttempts, 3);
  EXPECT_EQ(c.currency, "USD");
  EXPECT_EQ(c.missingAdapterInfoRate, 0.0f);
  EXPECT_EQ(c.adverts.networks, std::vector<std::string>{"Only"});
  EXPECT_TRUE(c.consent.required);
  EXPECT_FALSE(c.consent.given);
  EXPECT_TRUE(c.consent.updateFails);
  EXPECT_LE(c.consent.formSeconds, 3600.0f);
}

TEST_F(DirectAdsSetupTest, SetupInstallsBothSdksWithTheOverlayAndUninstallLetsThemGo) {
  Settings::Instance().SetJson(nlohmann::ordered_json::parse(R"({"ads": {"direct": {
      "fill_rate": 1, "load_latency_min_seconds": 0, "load_latency_max_seconds": 0, "init_latency_seconds": 0,
      "show_fail_rate": 0, "auto_close": false, "interstitial_seconds": 2, "seed": 3,
      "consent": {"required": true}}}})"));
  SdkSetup::Install();
  DirectAds* sdk = DirectAds::Current();
  ASSERT_NE(sdk, nullptr);
  EXPECT_EQ(sdk, SdkSetup::SimulatedDirect());
  ASSERT_NE(SdkSetup::SimulatedConsent(), nullptr);
  EXPECT_TRUE(SdkSetup::SimulatedConsent()->config().required);

  sdk->Initialize({});
  Frames(2);
  std::shared_ptr<FullScreenAd> ad;
  sdk->Load(AdFormat::Interstitial, "i", {}, [&](std::shared_ptr<FullScreenAd> a, std::optional<AdError>) { ad = a; });
  Frames(2);
  ASSERT_NE(ad, nullptr);
  int closed = 0;
  ad->closed.Add([&] { ++closed; });
  ad->Show();
  Frames(1);
  auto* overlay = dynamic_cast<CanvasAdOverlay*>(SdkSetup::SimulatedDirect()->overlay());
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->fullScreen(), nullptr);
  EXPECT_TRUE(overlay->fullScreen()->activeInHierarchy());
  Advance(2.1);
  overlay->fullScreen()->FindChild("Card/Close")->GetComponent<Button>()->Press();
  Frames(2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(overlay->fullScreen()->activeInHierarchy());

  SdkSetup::Uninstall();
  EXPECT_EQ(SdkSetup::SimulatedDirect(), nullptr);
  ad->Show();  // its SDK is gone: nothing happens
  Frames(2);
  EXPECT_EQ(closed, 1);
}

TEST_F(DirectAdsSetupTest, ADestroyedSdkStopsBeingCurrentWithoutInstallingAnything) {
  SdkSetup::Uninstall();
  const DirectAds* gone = nullptr;
  const AdConsent* goneConsent = nullptr;
  {
    SimulatedDirectAds standalone;
    SimulatedAdConsent standaloneConsent;
  }
  EXPECT_FALSE(log_.Contains("[SdkSetup]")) << "letting go of an SDK that is not current installs nothing";
  {
    SimulatedDirectAds sdk;
    SimulatedAdConsent consent;
    DirectAds::SetCurrent(&sdk);
    AdConsent::SetCurrent(&consent);
    gone = &sdk;
    goneConsent = &consent;
  }
  EXPECT_NE(DirectAds::Current(), gone);
  EXPECT_NE(AdConsent::Current(), goneConsent);
}

}  // namespace
}  // namespace vx::test
