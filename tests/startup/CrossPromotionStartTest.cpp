// The cross-promotion creative from the loading scene to the levels page: the download through
// the cloud file store from real servers on 127.0.0.1 (good, slow and hostile ones), the file's
// name, and what a later start finds. Whatever a server does, the start reaches the home screen
// within its bound, the ending is logged, and only a whole video plays.
#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/LocalCloudFileStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "services/CrossPromotionInfo.h"
#include "services/HostileHttpServer.h"
#include "services/TestHttpServer.h"
#include "startup/CrossPromotionController.h"
#include "startup/LoadingCanvas.h"
#include "startup/StartupFixture.h"
#include "startup/VideoPlayerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace vx::test {
namespace {

namespace fs = std::filesystem;
using Behaviour = HostileHttpServer::Behaviour;

const fs::path kDemoClip = fs::path(VEXALOO_CONFIG_DIR) / "demo" / "promo_demo.mp4";
const fs::path kCreative = fs::path(VEXALOO_SOURCE_DIR) / "tests/data/video/creative.mp4";
constexpr const char* kDemoAddress = "gs://vexaloo-demo.appspot.com/promo_demo.mp4?alt=media&token=promo_demo";

/// Remote values with cross-promotion on for one game; no creative when `file` is empty.
std::string Remote(const std::string& file, int interval = 0) {
  nlohmann::ordered_json creatives = nlohmann::ordered_json::array();
  if (!file.empty()) creatives.push_back({{"file", file}, {"url", "https://paint-party.example/get"}});
  const nlohmann::ordered_json promo = {
      {"active", true},
      {"interval", interval},
      {"games", {{{"bundle", "com.example.paintparty"}, {"name", "Paint Party"}, {"creatives", creatives}}}}};
  return nlohmann::ordered_json{{"cross_promotion", promo.dump()}}.dump();
}

class CrossPromotionStartTest : public StartupFixture {
 protected:
  /// Frames of 1/60 s with real time between them, for answers from worker threads (downloads,
  /// the decoder) while the routines wait in game time.
  bool RunReal(const std::function<bool()>& done, double wallSeconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine_->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  static CrossPromotionController* Card() {
    GameObject* obj = GameObject::Find("CrossPromotion");
    return obj ? obj->GetComponent<CrossPromotionController>() : nullptr;
  }
  std::size_t LineIndex(std::string_view text) const {
    const auto& lines = log_.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text.find(text) != std::string::npos) return i;
    return lines.size();
  }

  /// Names in the data folder (the top level, where a download lands).
  std::vector<std::string> TopFiles() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(CrossPromotionStartTest, TheCreativeIsDownloadedOnceAndLoopsOnTheLevelsPage) {
  const auto clipBytes = fs::file_size(kDemoClip);
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    Start(Remote(kDemoAddress));
    ASSERT_TRUE(RunUntilHome(20));
    EXPECT_EQ(Prefs::GetString(PrefKey::CrossPromotionFileName), "promo_demo.mp4");
    EXPECT_EQ(RemoteConfig::CrossPromotionFileName(), "promo_demo.mp4");
    EXPECT_TRUE(log_.Contains("CrossPromo: Paint Party"));
    if (start == 1) {
      // The start waited for the download, which logged its progress and its end.
      const std::size_t begun = LineIndex("CrossPromo: start to download");
      const std::size_t progress = LineIndex(
          fmt::format("Cross Promotion: Progress: {} of {} bytes transferred.", clipBytes, clipBytes));
      const std::size_t finished = LineIndex("CrossPromo: Download finished.");
      const std::size_t initialized = LineIndex("[CONFIG] Initialized");
      EXPECT_LT(begun, progress);
      EXPECT_LT(progress, finished);
      EXPECT_LT(finished, initialized);
      EXPECT_LT(initialized, log_.Lines().size());
    } else {
      EXPECT_FALSE(log_.Contains("CrossPromo: start to download")) << "the file of the first start is used";
    }
    ASSERT_TRUE(RunReal([] { return Card() && Card()->IsShowing(); }));
    EXPECT_TRUE(log_.Contains("Cross Promotion: Video playback started."));
    EXPECT_EQ(Card()->_gameName->text, "Paint Party");
    EXPECT_TRUE(Card()->_adUI->activeInHierarchy());
    EXPECT_TRUE(Card()->_button->activeInHierarchy());
    VideoPlayer* player = VideoPlayerController::Instance()->videoPlayer();
    // Past the end of the 4 s clip, new pictures still come: it loops. (How many depends on
    // how fast this machine decodes, so only that they come is checked.)
    ASSERT_TRUE(RunReal([&] { return player->playbackTime() > 4.5; }));
    const long atLoop = player->uploadedFrames();
    ASSERT_TRUE(RunReal([&] { return player->playbackTime() > 5.5; }));
    EXPECT_GT(player->uploadedFrames(), atLoop) << "loops past the 4 s clip";
    ASSERT_NE(Card()->videoSurface->sprite, nullptr);
    EXPECT_EQ(Card()->videoSurface->sprite->width(), 360);
  }
  EXPECT_EQ(ReadFile(folder_ / "promo_demo.mp4"), ReadFile(kDemoClip));
}

TEST_F(CrossPromotionStartTest, HostileServersEndWithALineAndTheGamePlaysOnWithoutTheVideo) {
  // A stall limit the test can wait for; a cap the gigabyte reaches at once.
  const nlohmann::ordered_json limits = {{"sdk", {{"cloud_store", {{"stall_timeout_ms", 5000}, {"max_bytes", 1 << 20}}}}}};
  struct Case {
    const char* name;
    Behaviour behaviour;
    const char* ending;   ///< the cloud store's line
    bool outlived;        ///< the start goes on before the download ends
    bool setAside;        ///< a whole body that is no video, set aside after the player's error
  };
  const Case cases[] = {
      {"stalls", Behaviour::Silent, "failed", true, false},
      {"sends garbage", Behaviour::GarbageBody, "saved as", false, true},
      {"sends more than the cap", Behaviour::Gigabyte, "failed", false, false},
      {"redirects in a loop", Behaviour::RedirectLoop, "failed", false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostileHttpServer server(c.behaviour);
    const std::string token = "hostile_" + std::to_string(++n);
    Start(Remote(server.Url("/promo.mp4?token=" + token)), "", limits);
    ASSERT_TRUE(RunUntilHome(20)) << "the start never waits past its bound";
    if (c.outlived) {
      EXPECT_TRUE(log_.Contains("the start goes on without it"));
    }
    ASSERT_TRUE(RunReal([&] { return log_.Contains("[CloudStore] download of") || log_.Contains("saved as"); }));
    EXPECT_TRUE(log_.Contains(c.ending));
    ASSERT_TRUE(RunReal([] { return Card() && !Card()->IsWaiting(); }));
    EXPECT_FALSE(Card()->IsShowing());
    EXPECT_FALSE(Card()->_adUI->activeSelf());
    EXPECT_TRUE(log_.Contains("CrossPromo: no video to show"));
    EXPECT_FALSE(fs::exists(folder_ / (token + ".mp4"))) << "no file a later start would take for the video";
    bool aside = false;
    for (const std::string& f : TopFiles()) {
      EXPECT_EQ(f.find(".tmp-"), std::string::npos) << f;
      aside = aside || f.rfind(token + ".mp4.corrupt-", 0) == 0;
    }
    EXPECT_EQ(aside, c.setAside);
    if (c.setAside) {
      EXPECT_TRUE(log_.Contains("[Video] cannot play"));
    }
    // The game plays on: the levels page answers.
    EXPECT_NE(GameObject::Find("PlayButton"), nullptr);
  }
}

TEST_F(CrossPromotionStartTest, ADownloadThatOutlivesTheBoundStillShowsWhenItLands) {
  TestHttpServer server;
  // Slower in real time than the start's bound in game time, which the frames run through.
  server.SetReply({200, ReadFile(kCreative), 3.0});
  Start(Remote(server.Url("/late.mp4?token=late")));
  ASSERT_TRUE(RunUntilHome(20));
  EXPECT_TRUE(log_.Contains("the start goes on without it"));
  EXPECT_FALSE(log_.Contains("CrossPromo: Download finished."));
  ASSERT_TRUE(RunReal([] { return Card() && Card()->IsShowing(); }));
  EXPECT_TRUE(log_.Contains("CrossPromo: Download finished."));
  EXPECT_EQ(ReadFile(folder_ / "late.mp4"), ReadFile(kCreative));
}

TEST_F(CrossPromotionStartTest, CreativesWithoutAPlainTokenGetAFileOfTheirOwn) {
  TestHttpServer server;
  server.SetReply({200, ReadFile(kCreative)});
  std::vector<std::string> names;
  for (const std::string path : {"/a.mp4", "/b.mp4", "/c.mp4?token=../../escape"}) {
    SCOPED_TRACE(path);
    Start(Remote(server.Url(path)));
    ASSERT_TRUE(RunUntilHome(20));
    EXPECT_TRUE(log_.Contains("CrossPromo: start to download")) << "never an earlier creative's file";
    ASSERT_TRUE(RunReal([] { return Card() && Card()->IsShowing(); }));
    names.push_back(Prefs::GetString(PrefKey::CrossPromotionFileName));
    EXPECT_TRUE(fs::is_regular_file(folder_ / names.back()));
  }
  EXPECT_EQ(server.Requests(), 3);
  EXPECT_NE(names[0], names[1]);
  EXPECT_NE(names[1], names[2]);
  EXPECT_TRUE(log_.Contains("token is not a plain name"));
}

TEST_F(CrossPromotionStartTest, AGameWithoutCreativesClearsTheStoredVideo) {
  // An earlier start's video, still in the data folder.
  fs::copy_file(kCreative, folder_ / "old_creative.mp4");
  Prefs::SetString(PrefKey::CrossPromotionFileName, "old_creative.mp4");
  Start(Remote(""));
  ASSERT_TRUE(RunUntilHome(20));
  EXPECT_EQ(Prefs::GetString(PrefKey::CrossPromotionFileName, "unset"), "");
  EXPECT_FALSE(log_.Contains("CrossPromo: start to download"));
  EXPECT_TRUE(log_.Contains("Cross Promotion: Video file does not exist at path"));
  ASSERT_TRUE(RunReal([] { return Card() && !Card()->IsWaiting(); }));
  EXPECT_FALSE(Card()->IsShowing()) << "the old video does not play";
  EXPECT_FALSE(fs::exists(folder_ / "old_creative.mp4")) << "a video the remote values no longer name is removed";
}

TEST_F(CrossPromotionStartTest, AnUnplayableCreativeIsNotFetchedAgainUntilTheValuesNameAnother) {
  // A server whose "video" is no video at all, and a good one.
  TestHttpServer broken;
  broken.SetReply({200, std::string(4096, 'x')});
  TestHttpServer good;
  good.SetReply({200, ReadFile(kCreative)});
  const std::string bad = broken.Url("/promo.mp4?token=broken_clip");
  const auto asideCopies = [this] {
    int n = 0;
    for (const std::string& f : TopFiles()) n += f.rfind("broken_clip.mp4", 0) == 0 ? 1 : 0;
    return n;
  };
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    Start(Remote(bad));
    ASSERT_TRUE(RunUntilHome(20));
    ASSERT_TRUE(RunReal([] { return Card() && !Card()->IsWaiting(); }));
    EXPECT_FALSE(Card()->IsShowing());
    EXPECT_EQ(broken.Requests(), 1) << "fetched once, not at every start";
    EXPECT_EQ(asideCopies(), 1) << "one copy kept, not one per start";
  }
  // Newer values name another creative: it plays, and the failed one's file goes.
  Start(Remote(good.Url("/fine.mp4?token=fine_clip")));
  ASSERT_TRUE(RunUntilHome(20));
  ASSERT_TRUE(RunReal([] { return Card() && Card()->IsShowing(); }));
  EXPECT_EQ(asideCopies(), 0);
  EXPECT_TRUE(fs::is_regular_file(folder_ / "fine_clip.mp4"));
  EXPECT_EQ(Prefs::GetString(PrefKey::CrossPromotionUnplayable), "") << "the failure is forgotten with its creative";
  // Named again later, the old creative is tried afresh.
  Start(Remote(bad));
  ASSERT_TRUE(RunUntilHome(20));
  EXPECT_EQ(broken.Requests(), 2);
  EXPECT_FALSE(fs::exists(folder_ / "fine_clip.mp4"));
}

TEST(CrossPromotionFileName, TokensThatArePlainNamesNameTheFileAndAllElseAHashOfTheAddress) {
  struct Case {
    std::string address;
    std::string name;  ///< empty: a hashed name
  };
  const Case cases[] = {
      {"gs://b/promo/v.mp4?alt=media&token=abc-12_Z", "abc-12_Z.mp4"},
      {"https://cdn.example/v.mp4?token=abc&alt=media", "abc.mp4"},
      {"gs://b/v.mp4?token=" + std::string(128, 'x'), std::string(128, 'x') + ".mp4"},
      {"gs://b/v.mp4?token=" + std::string(129, 'x'), ""},
      {"gs://b/v.mp4", ""},
      {"gs://b/v.mp4?token=", ""},
      {"gs://b/v.mp4?token=../../etc/passwd", ""},
      {"gs://b/v.mp4?token=/etc/passwd", ""},
      {"gs://b/v.mp4?token=a.b", ""},
      {"gs://b/v.mp4?token=a%2Fb", ""},
      {"gs://b/v.mp4?token=a b", ""},
      {"gs://b/v.mp4?token=caf\xc3\xa9", ""},
  };
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const std::string name = LoadingCanvas::CrossPromotionFileNameFor(c.address);
    EXPECT_TRUE(LocalCloudFileStore::IsPlainFileName(name)) << name;
    if (c.name.empty()) {
      EXPECT_EQ(name.rfind("creative_", 0), 0u) << name;
    } else {
      EXPECT_EQ(name, c.name);
    }
  }
  // Stable for an address, different across addresses.
  EXPECT_EQ(LoadingCanvas::CrossPromotionFileNameFor("gs://b/v.mp4"), LoadingCanvas::CrossPromotionFileNameFor("gs://b/v.mp4"));
  EXPECT_NE(LoadingCanvas::CrossPromotionFileNameFor("gs://b/v.mp4"), LoadingCanvas::CrossPromotionFileNameFor("gs://b/w.mp4"));
  EXPECT_FALSE(log.Contains("etc/passwd")) << "the token never reaches the log";
}

TEST(CrossPromotionConfig, ShippedValuesKeepItOffAndTheDemoFileTurnsItOnForItsOwnClip) {
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in).at("cross_promotion").get<std::string>();
  };
  const auto shipped = VideoInfo::Parse(read(fs::path(VEXALOO_CONFIG_DIR) / "remote.json"));
  EXPECT_TRUE(!shipped || !shipped->active);
  const auto demo = VideoInfo::Parse(read(fs::path(VEXALOO_CONFIG_DIR) / "demo" / "remote.json"));
  ASSERT_TRUE(demo && demo->active);
  ASSERT_FALSE(demo->games.empty());
  for (const Games& g : demo->games) {
    for (const Creatives& c : g.creatives) {
      const std::string base = LoadingCanvas::ExtractBaseUrl(c.file);
      EXPECT_TRUE(fs::is_regular_file(kDemoClip.parent_path() / base.substr(base.rfind('/') + 1))) << c.file;
    }
  }
}

}  // namespace
}  // namespace vx::test
