#include "HomeLooksFixture.h"

#include "home/HomeNavbar.h"

namespace vx::test {
namespace {

class HomeLooksTest : public HomeLooksFixture {
 protected:
  /// The coin and hint pills and the settings button along the top.
  std::vector<std::pair<const char*, Rect>> TopBar() {
    return {{"CoinCounter", On("CoinCounter")}, {"HintCounter", On("HintCounter")},
            {"SettingsButton", On("SettingsButton")}};
  }
};

TEST_F(HomeLooksTest, SkinsRibbonKeepsClearOfTheCounters) {
  EnterHome();
  ASSERT_TRUE(Input::TapObject("SkinsTab"));
  Frames(2);
  Advance(2);
  Shoot("Home-Skins");
  GameObject* page = GameObject::Find("SkinsCanvas");
  ASSERT_NE(page, nullptr);
  const Rect ribbon = On(page->FindChild("Title"));
  for (const auto& [name, rect] : TopBar()) EXPECT_FALSE(Overlap(ribbon, rect)) << name;
  EXPECT_TRUE(Inside(ribbon, On("HomeCanvas")));
}

TEST_F(HomeLooksTest, SettingsAndResetConfirmFitTheirPanels) {
  EnterHome();
  ASSERT_TRUE(Input::TapObject("SettingsButton"));
  Frames(2);
  Advance(1);
  Shoot("Settings");
  ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/ResetProgressButton"));
  Frames(2);
  Advance(1);
  Shoot("ResetConfirm");
}

}  // namespace
}  // namespace vx::test
