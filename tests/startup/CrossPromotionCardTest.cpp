// The promoted game's card on the levels page of the real home scene, over a video warmed up
// from the data folder: when it shows, when it gives up waiting, the tap, and who hides it.
#include "core/PrefKeys.h"
#include "home/HomeFixture.h"
#include "home/HomeNavbar.h"
#include "platform/app/Application.h"
#include "platform/sdk/EventLog.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "services/FirebaseManager.h"
#include "startup/CreativeTools.h"
#include "startup/CrossPromotionController.h"
#include "startup/VideoPlayerController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace vx::test {
namespace {

namespace fs = std::filesystem;

const fs::path kVideoDir = fs::path(VEXALOO_SOURCE_DIR) / "tests/data/video";

class CrossPromotionCardTest : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    fs::copy_file(kVideoDir / "creative.mp4", folder_ / "paint_party.mp4");
    Prefs::SetString(PrefKey::CrossPromotionFileName, "paint_party.mp4");
    Prefs::SetInt(PrefKey::EntranceCountForCrossPromo, 1);
    RemoteConfig::Update([](RemoteSnapshot& v) {
      v.IsCrossPromoActive = true;
      v.CrossPromoSessionInterval = 0;
      v.CrossPromotionGameName = "Paint Party";
      v.CrossPromotionAdjustUrl = "https://paint-party.example/get";
    });
    Application::SetUrlHandler([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    Application::SetUrlHandler(nullptr);
    HomeFixture::TearDown();
  }

  /// Frames of 1/60 s with real time between them, for the decoder's worker thread.
  bool RunReal(const std::function<bool()>& done, double wallSeconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine_->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  /// What the loading scene does once the download step is over.
  void WarmUp() {
    FirebaseManager::Instance()->SetIsStorageReadyToUse(true);
    VideoPlayerController* video = VideoPlayerController::Instance();
    video->WarmUp();
    RunReal([video] { return video->state() != VideoPlayerController::State::Preparing; });
  }
  /// A new process's video player over the fixture's creative, cross-promotion on.
  void FreshStart() {
    if (VideoPlayerController::HasInstance()) GameObject::Destroy(VideoPlayerController::Instance()->gameObject());
    Frames(1);
    for (const auto& e : fs::directory_iterator(folder_)) {
      if (e.path().filename().string().rfind("paint_party.mp4", 0) == 0) fs::remove(e.path());
    }
    fs::copy_file(kVideoDir / "creative.mp4", folder_ / "paint_party.mp4");
    Prefs::SetString(PrefKey::CrossPromotionFileName, "paint_party.mp4");
    RemoteConfig::Update([](RemoteSnapshot& v) { v.IsCrossPromoActive = true; });
    log_.Clear();
  }
  static CrossPromotionController* Card() {
    HomeCanvas* home = nullptr;
    UIManager::Instance()->TryGetCanvas(home);
    return home ? home->Navbar()->_crossPromotionController : nullptr;
  }
  static LevelsPage* Page() {
    HomeCanvas* home = nullptr;
    UIManager::Instance()->TryGetCanvas(home);
    return dynamic_cast<LevelsPage*>(home->Navbar()->loadedPages.at("LevelsPage"));
  }
  /// The navigation bar's tab button (without a renderer the bar is not laid out for a tap).
  static void Tab(HomeScreen tab) {
    HomeCanvas* home = nullptr;
    UIManager::Instance()->TryGetCanvas(home);
    home->Navbar()->SwitchTab(static_cast<int>(tab));
  }
  static VideoPlayer* Player() { return VideoPlayerController::Instance()->videoPlayer(); }
  /// Enters home and runs until the card's routine has ended.
  void EnterHomeAndWait() {
    ASSERT_NE(EnterHome(), nullptr);
    ASSERT_TRUE(RunReal([] { return Card() && !Card()->IsWaiting(); }));
  }
  int ClickEvents() const {
    std::ifstream in(folder_ / std::string(EventLog::FileName));
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find("\"cross_promo_click\"") != std::string::npos;
    return n;
  }

  std::vector<std::string> opened_;
};

TEST_F(CrossPromotionCardTest, TheCardShowsFromTheStartAfterTheInterval) {
  struct Case {
    int interval;
    int countedStarts;
    bool shown;
  };
  const Case cases[] = {{0, 1, true}, {2, 1, false}, {2, 2, false}, {2, 3, true}, {2, 9, true}};
  WarmUp();
  ASSERT_TRUE(VideoPlayerController::Instance()->CanShowAd());
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "interval " << c.interval << ", start " << c.countedStarts);
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.CrossPromoSessionInterval = c.interval; });
    Prefs::SetInt(PrefKey::EntranceCountForCrossPromo, c.countedStarts);
    log_.Clear();
    EnterHomeAndWait();
    EXPECT_EQ(Card()->IsShowing(), c.shown);
    EXPECT_EQ(Card()->_adUI->activeInHierarchy(), c.shown);
    EXPECT_EQ(Card()->_button->activeInHierarchy(), c.shown);
    EXPECT_EQ(log_.Contains("Cross Promotion: Video playback started."), c.shown);
    if (c.shown) {
      EXPECT_EQ(Card()->_gameName->text, "Paint Party");
      ASSERT_NE(Card()->videoSurface->sprite, nullptr) << "the prepared picture, at once";
      const long before = Player()->uploadedFrames();
      Advance(0.5);
      RunReal([&] { return Player()->uploadedFrames() > before + 5; });
      EXPECT_GT(Player()->uploadedFrames(), before + 5) << "the clip plays";
    }
  }
}

TEST_F(CrossPromotionCardTest, WaitingEndsOnceNoVideoWillComeAndTheCardStaysHidden) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> arrange;
    bool warmUp;
    const char* line;
  };
  const Case cases[] = {
      // Switched off, the loading scene does not warm the video up.
      {"switched off remotely", [](const fs::path&) { RemoteConfig::Update([](RemoteSnapshot& v) { v.IsCrossPromoActive = false; }); },
       false, "CrossPromo: is not active"},
      {"no stored name", [](const fs::path&) { Prefs::SetString(PrefKey::CrossPromotionFileName, ""); }, true,
       "Cross Promotion: Video file does not exist at path"},
      {"the file is gone", [](const fs::path& f) { fs::remove(f / "paint_party.mp4"); }, true,
       "Video file does not exist at path: "},
      {"a name outside the data folder",
       [](const fs::path&) { Prefs::SetString(PrefKey::CrossPromotionFileName, "../prefs.json"); }, true,
       "not a plain file name"},
      {"not a video", [](const fs::path& f) { std::ofstream(f / "paint_party.mp4", std::ios::binary) << "<html>"; },
       true, "[Video] cannot play"},
      {"another codec",
       [](const fs::path& f) {
         fs::copy_file(kVideoDir / "other-codec.mov", f / "paint_party.mp4", fs::copy_options::overwrite_existing);
       },
       true, "[Video] cannot play"},
      {"the start warmed nothing up", [](const fs::path&) {}, false, "CrossPromo: no video to show"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStart();
    c.arrange(folder_);
    if (c.warmUp) {
      WarmUp();
    } else {
      FirebaseManager::Instance()->SetIsStorageReadyToUse(true);
    }
    EnterHomeAndWait();
    EXPECT_TRUE(log_.Contains(c.line));
    EXPECT_FALSE(Card()->IsShowing());
    EXPECT_FALSE(Card()->_adUI->activeSelf());
    EXPECT_FALSE(Card()->_button->activeSelf());
    EXPECT_TRUE(log_.Contains("CrossPromo: is not active") || log_.Contains("CrossPromo: no video to show"));
  }
}

TEST_F(CrossPromotionCardTest, AFileThatDoesNotPlayIsSetAsideForTheNextStart) {
  std::ofstream(folder_ / "paint_party.mp4", std::ios::binary) << std::string(4096, '\x17');
  WarmUp();
  EXPECT_EQ(VideoPlayerController::Instance()->state(), VideoPlayerController::State::Failed);
  EXPECT_FALSE(fs::exists(folder_ / "paint_party.mp4")) << "found again, it would never be downloaded anew";
  int aside = 0;
  for (const auto& e : fs::directory_iterator(folder_)) {
    if (e.path().filename().string().rfind("paint_party.mp4.corrupt-", 0) == 0) {
      ++aside;
      EXPECT_EQ(fs::file_size(e.path()), 4096u) << "its bytes kept";
    }
  }
  EXPECT_EQ(aside, 1);
}

TEST_F(CrossPromotionCardTest, ATapLogsTheClickAndOpensOnlyWebLinks) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://paint-party.example/get?c=vexaloo", true},
      {"http://paint-party.example/", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"market://details?id=com.example", false},
      {"https://paint-party.example/$(reboot)\n", false},
      {"", false},
  };
  WarmUp();
  EnterHomeAndWait();
  ASSERT_TRUE(Card()->IsShowing());
  int clicks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.CrossPromotionAdjustUrl = c.url; });
    opened_.clear();
    log_.Clear();
    ASSERT_TRUE(Input::TapObject("PromoButton"));
    Frames(2);
    EXPECT_TRUE(log_.Contains("FirebaseEvent: cross_promo_click"));
    EXPECT_EQ(ClickEvents(), ++clicks);
    EXPECT_EQ(opened_, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
  }
}

TEST_F(CrossPromotionCardTest, TheSkinsTabAndExploreHideTheCardAndTheClipStandsStillMeanwhile) {
  Data().SetCurrentLevel(60);  // explore is open to this player, its notice seen
  Prefs::SetInt(PrefKey::ExploreUnlockNoticed, 1);
  WarmUp();
  EnterHomeAndWait();
  ASSERT_TRUE(Card()->IsShowing());
  GameObject* layer = Card()->gameObject();
  auto stillWhileHidden = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(layer->activeSelf());
    const double at = Player()->playbackTime();
    Advance(1.0);
    EXPECT_EQ(Player()->playbackTime(), at);
  };
  auto playsWhenBack = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(layer->activeSelf());
    const double at = Player()->playbackTime();
    EXPECT_TRUE(RunReal([&] { return Player()->playbackTime() > at + 0.5; }));
  };

  Tab(HomeScreen::Skins);
  Advance(0.5);
  stillWhileHidden("skins tab");
  Tab(HomeScreen::Levels);
  Advance(0.5);
  playsWhenBack("levels tab");
  Page()->OpenExplore();
  stillWhileHidden("explore open");
  Page()->CloseExplore();
  playsWhenBack("explore closed");

  // Leaving the home screen stops the clip where it is.
  SceneMaster::EnterScene(GameScene::Main);
  Frames(3);
  EXPECT_FALSE(Player()->isPlaying());
  // The next home screen shows it again.
  EnterHomeAndWait();
  EXPECT_TRUE(Card()->IsShowing());
  EXPECT_TRUE(Player()->isPlaying());
}

TEST_F(CrossPromotionCardTest, ACardHiddenBeforeTheVideoIsReadyDoesNotStartShowingAgain) {
  ASSERT_NE(EnterHome(), nullptr);
  Frames(5);
  ASSERT_TRUE(Card()->IsWaiting()) << "no warm-up yet, and start-up not past its download";
  Tab(HomeScreen::Skins);
  Advance(0.5);
  ASSERT_FALSE(Card()->gameObject()->activeSelf());
  EXPECT_FALSE(Card()->IsWaiting()) << "deactivating ends the routine";
  WarmUp();
  ASSERT_TRUE(VideoPlayerController::Instance()->CanShowAd());
  Tab(HomeScreen::Levels);
  Advance(1.0);
  ASSERT_TRUE(Card()->gameObject()->activeSelf());
  EXPECT_FALSE(Card()->IsShowing());
  EXPECT_FALSE(Card()->_adUI->activeSelf());
}

TEST(CreativeTools, SetSizeSwitchesTheCompactLayout) {
  ManualClock clock;
  Engine engine(&clock);
  GameObject* root = GameObject::Create("Creative");
  auto* tools = root->AddComponent<CreativeTools>();
  tools->ribbon = GameObject::Create("Ribbon", root)->AddComponent<Image>();
  tools->levelLabel = GameObject::Create("Level", root)->AddComponent<Text>();
  tools->palette = GameObject::Create("Palette", root);
  tools->palette->transform().sizeDelta = {1000, 160};
  struct Case {
    int value;
    float fontSize;
    float paletteHeight;
  };
  for (const Case& c : {Case{1, 48, 100}, Case{0, 52, 130}, Case{-3, 48, 100}}) {
    SCOPED_TRACE(c.value);
    tools->SetSize(c.value);
    EXPECT_EQ(tools->ribbon->gameObject()->transform().sizeDelta, (Vec2{400, 125}));
    EXPECT_EQ(tools->levelLabel->fontSize, c.fontSize);
    EXPECT_EQ(tools->palette->transform().sizeDelta, (Vec2{1000, c.paletteHeight})) << "the width is kept";
  }
}

}  // namespace
}  // namespace vx::test
