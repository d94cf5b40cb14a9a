#include "platform/core/GameObject.h"
#include "platform/sdk/ads/CanvasAdOverlay.h"
#include "platform/sdk/ads/SimulatedMediationAds.h"
#include "platform/render/DrawList.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vx::test {
namespace {

class CanvasAdOverlayTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto config = SimulatedAdConfig::Deterministic();
    config.rewardedSeconds = 3;
    sdk_ = SimulatedMediationAds::Create(config);
    auto overlay = std::make_unique<CanvasAdOverlay>();
    overlay_ = overlay.get();
    sdk_->SetOverlay(std::move(overlay));
    sdk_->Initialize({"r", "b"});
    Frames(2);
  }
  GameObject* Find(const char* path) const { return overlay_->fullScreen()->FindChild(path); }
  std::string Countdown() const { return Find("Card/Countdown")->GetComponent<Text>()->text; }

  SimulatedMediationAds* sdk_ = nullptr;
  CanvasAdOverlay* overlay_ = nullptr;
};

TEST_F(CanvasAdOverlayTest, ARewardedVideoCoversTheScreenCountsDownAndClosesFromItsButton) {
  int rewards = 0, hidden = 0;
  sdk_->events(AdFormat::Rewarded).rewardReceived.Add([&](const AdInfo&, const AdReward&) { ++rewards; });
  sdk_->events(AdFormat::Rewarded).hidden.Add([&](const AdInfo&) { ++hidden; });
  sdk_->Load(AdFormat::Rewarded, "r");
  Frames(1);
  sdk_->Show(AdFormat::Rewarded, "r");
  Frames(1);

  ASSERT_NE(overlay_->fullScreen(), nullptr);
  EXPECT_TRUE(overlay_->fullScreen()->activeInHierarchy());
  const Canvas* canvas = overlay_->fullScreen()->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, CanvasAdOverlay::SortingOrder);
  EXPECT_EQ(Canvas::RootCanvasesInOrder().back(), canvas) << "drawn above everything";
  EXPECT_EQ(Countdown(), "Reward in 3");
  EXPECT_TRUE(Find("Card/Close")->activeSelf()) << "a rewarded video may be left early";
  EXPECT_NE(Find("Card/Title")->GetComponent<Text>()->text.find("TestNetwork"), std::string::npos);

  Advance(1.1);
  EXPECT_EQ(Countdown(), "Reward in 2");
  Advance(2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(Countdown(), "Reward earned!");

  Find("Card/Close")->GetComponent<Button>()->Press();
  Frames(1);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(overlay_->fullScreen()->activeInHierarchy());
}

TEST_F(CanvasAdOverlayTest, TheBannerIsAStripAlongTheBottom) {
  sdk_->CreateBanner("b", BannerPosition::BottomCenter);
  sdk_->LoadBanner("b");
  sdk_->ShowBanner("b");
  Frames(1);
  ASSERT_NE(overlay_->banner(), nullptr);
  EXPECT_TRUE(overlay_->banner()->activeInHierarchy());
  const RectTransform& strip = overlay_->banner()->FindChild("Strip")->transform();
  EXPECT_EQ(strip.anchorMin.x, 0);
  EXPECT_EQ(strip.anchorMax.x, 1);
  EXPECT_EQ(strip.anchorMin.y, 0);
  EXPECT_EQ(strip.anchorMax.y, 0);
  EXPECT_EQ(strip.sizeDelta.y, CanvasAdOverlay::BannerHeight);
  sdk_->HideBanner("b");
  EXPECT_FALSE(overlay_->banner()->activeInHierarchy());
}

TEST_F(CanvasAdOverlayTest, TheAdvertAndTheBannerAreDrawnOverTheGame) {
  auto* game = GameObject::Create("GameScreen");
  game->AddComponent<Canvas>()->sortingOrder = 100;
  game->transform().StretchToParent();
  auto* background = GameObject::Create("Background", game);
  background->transform().StretchToParent();
  background->AddComponent<Image>()->color = Color{0, 1, 0, 1};

  SurfaceRenderer surface(540, 960);
  ASSERT_TRUE(surface.ok());
  DrawList list;
  const auto render = [&] {
    CanvasDrawer::Build(list, surface.letterbox(engine().referenceSize()));
    surface.Render(list, Color::Black());
    surface.Flush();
  };
  const auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
  };
  const Vec2 middle{540, 960}, corner{40, 1880}, bottom{540, 40};
  render();
  EXPECT_TRUE(near(surface.CanvasPixel(middle), Color{0, 1, 0, 1}));

  sdk_->CreateBanner("b", BannerPosition::BottomCenter);
  sdk_->LoadBanner("b");
  sdk_->ShowBanner("b");
  sdk_->Load(AdFormat::Rewarded, "r");
  Frames(1);
  render();
  EXPECT_FALSE(near(surface.CanvasPixel(bottom), Color{0, 1, 0, 1})) << "the banner strip";
  EXPECT_TRUE(near(surface.CanvasPixel(middle), Color{0, 1, 0, 1}));

  sdk_->Show(AdFormat::Rewarded, "r");
  Frames(1);
  render();
  EXPECT_FALSE(near(surface.CanvasPixel(middle), Color{0, 1, 0, 1}));
  EXPECT_FALSE(near(surface.CanvasPixel(corner), Color{0, 1, 0, 1})) << "the whole screen is covered";
}

}  // namespace
}  // namespace vx::test
