// The loading scene's app-open advert on each advertising path: on the start that is due, the
// advert shows before home, and home is entered once it has closed.
#include "startup/StartupFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

struct NetworkCase {
  const char* name;
  const char* network;
  const char* displayed;
  const char* closed;
};

class AppOpenStartTest : public StartupFixture, public testing::WithParamInterface<NetworkCase> {};

TEST_P(AppOpenStartTest, TheDueStartShowsTheAdvertAndEntersHomeAfterItCloses) {
  const NetworkCase& c = GetParam();
  const std::string remote = std::string(R"({"app_open":2,"ad_network":")") + c.network + "\"}";
  // Adverts that always fill, quickly, and never fail to show.
  const nlohmann::ordered_json reliable = {{"fill_rate", 1},
                                           {"show_fail_rate", 0},
                                           {"load_latency_min_seconds", 0.1},
                                           {"load_latency_max_seconds", 0.2}};
  const nlohmann::ordered_json patch = {{"ads", {{"simulated", reliable}, {"direct", reliable}}}};
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    Start(remote, "", patch);
    ASSERT_TRUE(RunUntilHome(30));
    EXPECT_EQ(Prefs::GetInt("EntranceCount"), start);
    int displayed = -1, closed = -1, home = -1, i = 0;
    for (const auto& line : log_.Lines()) {
      if (displayed < 0 && line.text.find(c.displayed) != std::string::npos) displayed = i;
      if (closed < 0 && line.text.find(c.closed) != std::string::npos) closed = i;
      if (home < 0 && line.text == "SceneMaster: Home") home = i;
      ++i;
    }
    if (start == 1) {
      EXPECT_EQ(displayed, -1) << "not due yet";
      continue;
    }
    ASSERT_GE(displayed, 0);
    ASSERT_GE(closed, displayed);
    EXPECT_GT(home, closed) << "home waits for the advert";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Networks, AppOpenStartTest,
    testing::Values(NetworkCase{"Direct", "admob", "[DirectAds] AppOpen displayed", "[DirectAds] AppOpen closed"},
                    NetworkCase{"Mediation", "applovin", "[MediationAds] AppOpen displayed",
                                "[MediationAds] AppOpen hidden"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx::test
