// SdkSetup installs every simulated device service the game reaches, the advert SDKs and the
// notifications included, and takes them away again.
#include "platform/app/Settings.h"
#include "platform/sdk/SdkSetup.h"
#include "platform/sdk/ads/AudioAds.h"
#include "platform/sdk/ads/MediationAds.h"
#include "platform/sdk/notifications/LocalNotifications.h"
#include "platform/sdk/notifications/ScheduledNotifications.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class SdkSetupTest : public GameFixture {
 protected:
  void TearDown() override {
    SdkSetup::Uninstall();
    Settings::Instance().SetJson(nlohmann::ordered_json::object());
    GameFixture::TearDown();
  }
};

TEST_F(SdkSetupTest, InstallsTheAdvertSdksAndTheNotificationsOnTheGamesClock) {
  struct Case {
    const char* name;
    SdkSetupOptions options;
    bool ownClock;
  };
  const Case cases[] = {
      {"the program, with the game's clock", {.now = [] { return std::int64_t{1700000000}; }}, true},
      {"a test on the system clock", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SdkSetup::Install(c.options);
    EXPECT_NE(MediationAds::Current(), nullptr);
    ASSERT_NE(AudioAds::Current(), nullptr);
    auto* device = dynamic_cast<ScheduledNotifications*>(&LocalNotifications::Current());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->now ? device->now() : 0, c.ownClock ? 1700000000 : 0);

    SdkSetup::Uninstall();
    Frames(1);
    EXPECT_EQ(MediationAds::Current(), nullptr);
    EXPECT_EQ(AudioAds::Current(), nullptr);
  }
}

}  // namespace
}  // namespace vx::test
