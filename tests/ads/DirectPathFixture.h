#pragma once
// The ad service on the direct-network path over the simulated direct network and its consent
// SDK, installed by SdkSetup as at start-up, on the manual clock.
#include "ads/AdService.h"
#include "ads/DirectAdsFacade.h"
#include "ads/DirectAdsManager.h"
#include "platform/app/Settings.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/sdk/GameAnalytics.h"
#include "platform/sdk/SdkSetup.h"
#include "platform/sdk/ads/SimulatedAdConsent.h"
#include "platform/sdk/ads/SimulatedAudioAds.h"
#include "platform/sdk/ads/SimulatedDirectAds.h"
#include "services/RemoteConfig.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace vx::test {

class DirectPathFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    RemoteConfig::Update([&](RemoteSnapshot& v) {
      v.IntGraceLevel = 2;
      v.AdNetwork = "admob";
    });
    Random::InitState(42);
    Settings::Instance().Load(std::filesystem::path(VEXALOO_CONFIG_DIR) / "settings.json");
    SdkSetup::Install();
    GameAnalytics::Current()->Initialize("test-game", "test-secret");
    direct_ = SdkSetup::SimulatedDirect();
    consent_ = SdkSetup::SimulatedConsent();
    audio_ = SdkSetup::SimulatedAudio();
    direct_->config() = Config();
    consent_->config() = direct_->config().consent;
    ads_ = AdService::Create(Settings::Instance());
  }
  void TearDown() override {
    GameFixture::TearDown();
    SdkSetup::Uninstall();
    Settings::Instance().SetJson(nlohmann::ordered_json::object());
  }

  /// Fills every load on the next frame, closes nothing by itself, asks no consent.
  virtual SimulatedDirectAdConfig Config() { return SimulatedDirectAdConfig::Deterministic(); }

  /// Remote values arrive and the path starts; true once its manager has started the first loads
  /// and they have come back (within `seconds`).
  bool StartAds(double seconds = 1) {
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.IsReady = true; });
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      Frames(1);
      if (Manager() && Manager()->ready() && direct_->liveAdverts() >= 3) {
        Frames(1);  // the answers reach the controllers on the main thread
        return true;
      }
    }
    return false;
  }

  DirectAdsFacade* Manager() { return dynamic_cast<DirectAdsFacade*>(DirectAdsManager::Instance()); }

  /// Comes back after `seconds` away (the real-time clock runs on meanwhile).
  void AwayFor(double seconds) {
    engine().SetPaused(true);
    Frames(1);
    clock_.Advance(seconds);
    Frames(1);
    engine().SetPaused(false);
    Frames(2);
  }

  /// The delays of the retry lines that contain `prefix`, in the order logged.
  std::vector<double> RetryDelays(const std::string& prefix) const {
    std::vector<double> delays;
    const std::regex pattern(R"(retry #(\d+) scheduled in ([0-9.]+)s\.)");
    for (const auto& line : log_.Lines()) {
      std::smatch m;
      if (line.text.find(prefix) != std::string::npos && std::regex_search(line.text, m, pattern)) {
        delays.push_back(std::stod(m[2].str()));
      }
    }
    return delays;
  }

  /// Retries #1 to #n with delays about 2, 4, 8, ... seconds, each within ±20 % (and the one
  /// decimal of the log line).
  static void ExpectBackoff(const std::vector<double>& delays, std::size_t n) {
    ASSERT_EQ(delays.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
      const double base = 2.0 * (1 << i);
      EXPECT_GE(delays[i], base * 0.8 - 0.05) << "retry #" << i + 1;
      EXPECT_LE(delays[i], base * 1.2 + 0.05) << "retry #" << i + 1;
    }
  }

  SimulatedDirectAds& sdk() { return *direct_; }
  AdService& ads() { return *ads_; }

  SimulatedDirectAds* direct_ = nullptr;
  SimulatedAdConsent* consent_ = nullptr;
  SimulatedAudioAds* audio_ = nullptr;
  AdService* ads_ = nullptr;
};

}  // namespace vx::test
