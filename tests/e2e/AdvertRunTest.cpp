// The program played by the autoplay on each advertising path, chosen by the remote values file:
// interstitials and the banner show, and every paid advert is in the analytics file twice, as an
// "ad_impression" event and as the matching attribution record.
#include "support/ProgramRun.h"
#include "world/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

struct PathRun {
  const char* name;
  const char* remoteFile;
  const char* settingsSection;  ///< where the simulated SDK's networks are listed
  const char* platform;
  const char* attributionSource;
  const char* shownLine;   ///< logged for every interstitial shown
  /// Logged when the banner has an advert; a banner pays only once it is seen, in any case.
  const char* bannerLine;
};

class AdvertRunTest : public testing::TestWithParam<PathRun> {
 protected:
  void SetUp() override {
    dir_ = vx::MakeTempFolder("vx-ads");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Run(const std::string& args, int& status) {
    const auto run = vx::test::RunProgram(vx::test::GameBinary() + " " + args);
    status = run.status;
    return run.timedOut ? run.output + "\n[ended at its deadline]" : run.output;
  }

  std::filesystem::path dir_;
};

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST_P(AdvertRunTest, InterstitialsAndTheBannerShowAndEveryPaidAdvertIsReportedTwice) {
  const PathRun& p = GetParam();
  const std::filesystem::path config = VEXALOO_CONFIG_DIR;
  int status = -1;
  const std::string output = Run("--headless --fixed-step --autoplay 12 --log-level info --remote " +
                                     (config / p.remoteFile).string() + " --data-dir " + dir_.string(),
                                 status);
  ASSERT_EQ(status, 0) << output;
  EXPECT_NE(output.find("autoplay: played 12 levels"), std::string::npos);
  EXPECT_GE(Count(output, p.shownLine), 5u) << "an interstitial after nearly every win";
  if (p.bannerLine) {
    EXPECT_GE(Count(output, p.bannerLine), 1u);
  }

  std::ifstream settingsIn(config / "settings.json");
  const auto settings = nlohmann::json::parse(settingsIn, nullptr, false);
  std::set<std::string> networks;
  for (const auto& n : settings["ads"][p.settingsSection]["networks"]) networks.insert(n.get<std::string>());
  ASSERT_FALSE(networks.empty());

  std::vector<nlohmann::json> impressions, records;
  std::ifstream in(dir_ / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded()) continue;
    if (j["name"] == "ad_impression") impressions.push_back(j["params"]);
    if (j["name"] == "ad_revenue") records.push_back(j["params"]);
  }
  ASSERT_FALSE(impressions.empty());
  ASSERT_EQ(records.size(), impressions.size());
  std::set<std::string> formats;
  for (std::size_t i = 0; i < impressions.size(); ++i) {
    SCOPED_TRACE(impressions[i].dump());
    const auto& e = impressions[i];
    const auto& r = records[i];
    EXPECT_EQ(e["ad_platform"], p.platform);
    EXPECT_GT(e["value"].get<double>(), 0.0);
    EXPECT_EQ(e["currency"], "USD");
    EXPECT_TRUE(networks.count(e["ad_source"].get<std::string>()));
    formats.insert(e["ad_format"].get<std::string>());
    EXPECT_EQ(r["source"], p.attributionSource);
    EXPECT_DOUBLE_EQ(r["revenue"].get<double>(), e["value"].get<double>());
    EXPECT_EQ(r["currency"], "USD");
    EXPECT_EQ(r["network"], e["ad_source"]);
    EXPECT_EQ(r["unit"], e["ad_unit_name"]);
  }
  EXPECT_TRUE(formats.count("Interstitial"));
  EXPECT_TRUE(formats.count("Banner"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AdvertRunTest,
    testing::Values(PathRun{"Direct", "remote-direct.json", "direct", "AdMob", "admob_sdk",
                            "[GoogleAdsManager] TryShowInterstitialAd: showing.", "[BannerAdController] load success."},
                    PathRun{"Mediation", "remote.json", "simulated", "AppLovin", "applovin_max_sdk",
                            "[MediationAds] Interstitial displayed", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
