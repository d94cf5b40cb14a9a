// Downloads through the cloud file store from real servers on 127.0.0.1: a good one, hostile
// ones, refused names and addresses. Every ending is one log line; nothing is written outside the
// data folder and the file is either whole or absent (or what it was before).
#include "platform/core/GameObject.h"
#include "platform/sdk/LocalCloudFileStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoPlayer.h"
#include "services/HostileHttpServer.h"
#include "services/ServicesFixture.h"
#include "services/TestHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <set>

namespace vx::test {
namespace {

namespace fs = std::filesystem;
using Behaviour = HostileHttpServer::Behaviour;

const fs::path kCreative = fs::path(VEXALOO_SOURCE_DIR) / "tests/data/video/creative.mp4";

class CloudDownloadTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    data_ = folder_ / "data";
    fs::create_directories(data_);
    before_ = Files();
  }

  CloudFileStoreOptions Options() const {
    CloudFileStoreOptions o;
    o.dataFolder = data_;
    o.latency = 0;
    return o;
  }

  struct Outcome {
    std::optional<DownloadResult> result;
    std::vector<DownloadState> progress;
    std::set<std::thread::id> progressThreads;
    std::thread::id doneThread;
  };

  /// Starts a download and pumps frames until it ends (or `wallSeconds` pass).
  Outcome Get(LocalCloudFileStore& store, const std::string& address, const fs::path& to,
              double wallSeconds = 10, const std::function<void(const DownloadTask&)>& whileRunning = {}) {
    auto out = std::make_shared<Outcome>();
    auto mutex = std::make_shared<std::mutex>();
    const DownloadTask task = store.GetFile(
        address, to,
        [out, mutex](const DownloadState& s) {
          std::lock_guard lock(*mutex);
          out->progress.push_back(s);
          out->progressThreads.insert(std::this_thread::get_id());
        },
        [out](const DownloadResult& r) {
          out->result = r;
          out->doneThread = std::this_thread::get_id();
        });
    EXPECT_FALSE(out->result) << "never answered inside the call";
    if (whileRunning) whileRunning(task);
    PumpUntil([&] { return out->result.has_value(); }, wallSeconds);
    std::lock_guard lock(*mutex);
    return *out;
  }

  /// Every file under the fixture's folder, the data folder's included.
  std::set<fs::path> Files() const {
    std::set<fs::path> all;
    for (auto it = fs::recursive_directory_iterator(folder_); it != fs::recursive_directory_iterator(); ++it) {
      all.insert(it->path());
    }
    return all;
  }
  /// Files made since SetUp.
  std::set<fs::path> NewFiles() const {
    std::set<fs::path> made;
    for (const auto& f : Files())
      if (!before_.count(f) && f.filename() != EventLog::FileName) made.insert(f);
    return made;
  }
  std::vector<std::string> StoreLines(LogLevel atLeast) const {
    std::vector<std::string> out;
    for (const auto& l : log_.Lines())
      if (l.level >= atLeast && l.text.find("[CloudStore]") != std::string::npos) out.push_back(l.text);
    return out;
  }

  fs::path data_;
  std::set<fs::path> before_;
};

TEST_F(CloudDownloadTest, AGoodServerGivesTheWholeFileWithProgressOnAWorker) {
  const std::string bytes = ReadFile(kCreative);
  TestHttpServer server;
  server.SetReply({200, bytes});
  auto options = Options();
  options.baseUrl = server.Url("/bucket/");
  LocalCloudFileStore store(options);
  // A temporary that a killed earlier run left beside the file is swept.
  std::ofstream(data_ / ".promo_1.mp4.tmp-99999-0-dl") << "half";
  before_ = Files();

  for (const std::string& address : {server.Url("/promo/clip.mp4?alt=media"),
                                    std::string("gs://vexaloo.appspot.com/promo/clip.mp4")}) {
    SCOPED_TRACE(address);
    fs::remove(data_ / "promo_1.mp4");
    log_.Clear();
    const Outcome o = Get(store, address, data_ / "promo_1.mp4");

    ASSERT_TRUE(o.result);
    EXPECT_FALSE(o.result->faulted) << o.result->error;
    EXPECT_FALSE(o.result->cancelled);
    EXPECT_EQ(o.doneThread, std::this_thread::get_id()) << "completion on the main thread";
    EXPECT_EQ(ReadFile(data_ / "promo_1.mp4"), bytes);
    ASSERT_FALSE(o.progress.empty());
    EXPECT_EQ(o.progress.back().bytesTransferred, static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(o.progress.back().totalByteCount, static_cast<std::int64_t>(bytes.size()));
    EXPECT_FALSE(o.progressThreads.count(std::this_thread::get_id())) << "progress on the worker";
    EXPECT_EQ(NewFiles(), std::set<fs::path>{data_ / "promo_1.mp4"});
    EXPECT_FALSE(fs::exists(data_ / ".promo_1.mp4.tmp-99999-0-dl"));
    const auto lines = StoreLines(LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("saved as promo_1.mp4 (" + std::to_string(bytes.size()) + " bytes)"), std::string::npos)
        << lines[0];
  }
  EXPECT_EQ(server.Requests(), 2);
}

TEST_F(CloudDownloadTest, NamesOutsideTheDataFolderOrNotPlainAreRefusedBeforeAnyRequest) {
  TestHttpServer server;
  server.SetReply({200, "video"});
  fs::create_directories(folder_ / "elsewhere");
  fs::create_directory_symlink(folder_ / "elsewhere", data_ / "link");
  before_ = Files();
  LocalCloudFileStore store(Options());
  struct Case {
    fs::path to;
    const char* reason;
  };
  const Case cases[] = {
      {data_ / ".." / "outside.mp4", "not directly in the data folder"},
      {folder_ / "outside.mp4", "not directly in the data folder"},
      {data_ / "sub" / "clip.mp4", "not directly in the data folder"},
      {data_ / "link" / "clip.mp4", "not directly in the data folder"},
      {"clip.mp4", "not directly in the data folder"},
      {"/etc/clip.mp4", "not directly in the data folder"},
      {data_ / "a b.mp4", "not a plain name"},
      {data_ / ".mp4", "not a plain name"},
      {data_ / "clip.MP4", "not a plain name"},
      {data_ / "clip.mp4.sh", "not a plain name"},
      {data_ / "clip.txt", "not a plain name"},
      {data_ / "../clip.mp4", "not directly in the data folder"},
      {data_ / "a.b.mp4", "not a plain name"},
      {data_ / "caf\xc3\xa9.mp4", "not a plain name"},
      {data_ / (std::string(129, 'a') + ".mp4"), "not a plain name"},
      {data_ / "clip.mp4" / "", "not a plain name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to.string());
    log_.Clear();
    const Outcome o = Get(store, server.Url("/clip.mp4"), c.to);
    ASSERT_TRUE(o.result);
    EXPECT_TRUE(o.result->faulted);
    EXPECT_NE(o.result->error.find(c.reason), std::string::npos) << o.result->error;
    const auto lines = StoreLines(LogLevel::Warning);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
  }
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_TRUE(NewFiles().empty()) << ::testing::PrintToString(NewFiles());
  // The longest plain name is still taken.
  EXPECT_FALSE(Get(store, server.Url("/clip.mp4"), data_ / (std::string(128, 'a') + ".mp4")).result->faulted);
}

TEST_F(CloudDownloadTest, StoreAddressesStayInsideTheBucket) {
  // The folder that stands in for the bucket, with a secret beside it and a link out of it.
  const fs::path bucket = folder_ / "bucket";
  fs::create_directories(bucket / "promo");
  std::ofstream(bucket / "promo" / "clip.mp4") << "video bytes";
  std::ofstream(folder_ / "secret") << "secret bytes";
  fs::create_symlink(folder_ / "secret", bucket / "promo" / "leak.mp4");
  before_ = Files();
  auto options = Options();
  options.folder = bucket;
  LocalCloudFileStore store(options);
  struct Case {
    std::string address;
    const char* reason;  ///< null: downloaded
  };
  const Case cases[] = {
      {"gs://vexaloo.appspot.com/promo/clip.mp4", nullptr},
      {"gs://b//etc/passwd", "empty path segment"},
      {"gs://b/../secret", "relative path segment"},
      {"gs://b/promo/../../secret", "relative path segment"},
      {"gs://b/./promo/clip.mp4", "relative path segment"},
      {"gs://b/promo\\..\\..\\secret", "forbidden character"},
      {"gs://b/promo/clip.mp4?x=1", "forbidden character"},
      {"gs://b/promo/", "empty path segment"},
      {"gs://b/promo/leak.mp4", "object outside the bucket"},
      {"gs://b/promo/none.mp4", "object not found"},
      {"gs://../secret", "bad bucket name"},
      {"gs://b", "no bucket and object"},
      {"gs:///etc/passwd", "no bucket and object"},
      {"file:///etc/passwd", "not a web or file-store address"},
      {"ftp://127.0.0.1/clip.mp4", "not a web or file-store address"},
      {"/etc/passwd", "not a web or file-store address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    fs::remove(data_ / "clip.mp4");
    log_.Clear();
    const Outcome o = Get(store, c.address, data_ / "clip.mp4");
    ASSERT_TRUE(o.result);
    EXPECT_EQ(o.result->faulted, c.reason != nullptr) << o.result->error;
    if (c.reason) {
      EXPECT_NE(o.result->error.find(c.reason), std::string::npos) << o.result->error;
      EXPECT_FALSE(fs::exists(data_ / "clip.mp4"));
      EXPECT_EQ(StoreLines(LogLevel::Warning).size(), 1u);
    } else {
      EXPECT_EQ(ReadFile(data_ / "clip.mp4"), "video bytes");
    }
  }
  EXPECT_TRUE(NewFiles().empty()) << ::testing::PrintToString(NewFiles());
  EXPECT_EQ(LocalCloudFileStore::EncodePath("promo/a b%/\xc3\xa9?.mp4"), "promo/a%20b%25/%C3%A9%3F.mp4");
}

TEST_F(CloudDownloadTest, HostileServersEndWithOneLineAndLeaveTheFileAsItWas) {
  auto options = Options();
  options.stallTimeout = std::chrono::milliseconds(300);
  options.timeout = std::chrono::milliseconds(1500);
  LocalCloudFileStore store(options);
  // A video from an earlier start is never replaced by part of another.
  std::ofstream(data_ / "promo.mp4") << "earlier video";
  before_ = Files();
  struct Case {
    Behaviour behaviour;
    const char* reason;
  };
  const Case cases[] = {
      {Behaviour::Silent, "stalled: no data for 300 ms"},
      // A header counts once its line is complete: one line trickled for ever is a stall.
      {Behaviour::TrickleHeaders, "stalled: no data for 300 ms"},
      {Behaviour::TrickleBody, "timed out"},
      {Behaviour::RedirectLoop, "redirects"},
      {Behaviour::Gigabyte, "larger than 33554432 bytes"},
      {Behaviour::EndlessChunked, "larger than 33554432 bytes"},
      {Behaviour::GzipBomb, "larger than 33554432 bytes"},
      {Behaviour::NotHttp, "not an HTTP answer"},
      {Behaviour::ManyHeaders, "response headers larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.behaviour));
    HostileHttpServer server(c.behaviour);
    log_.Clear();
    const auto started = std::chrono::steady_clock::now();
    const Outcome o = Get(store, server.Url("/promo.mp4"), data_ / "promo.mp4");
    ASSERT_TRUE(o.result) << "no answer within 10 s";
    EXPECT_TRUE(o.result->faulted);
    EXPECT_FALSE(o.result->cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_EQ(ReadFile(data_ / "promo.mp4"), "earlier video");
    EXPECT_TRUE(NewFiles().empty()) << ::testing::PrintToString(NewFiles());
    const auto lines = StoreLines(LogLevel::Warning);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind("[CloudStore] download of " + server.Url("/promo.mp4") + " failed: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    EXPECT_LT(lines[0].size(), 300u);
    EXPECT_LT(server.BytesSent(), 40u << 20) << "reading stops at the cap";
    server.Stop();
  }
  // Answers of a well-behaved server that are not the file.
  const struct {
    TestHttpServer::Reply reply;
    const char* reason;
  } answers[] = {
      {{404, "no such object"}, "HTTP 404"},
      {{302, "", 0, false, "file:///etc/passwd"}, "file"},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.reason);
    TestHttpServer server;
    server.SetReply(a.reply);
    log_.Clear();
    const Outcome o = Get(store, server.Url("/promo.mp4"), data_ / "promo.mp4");
    ASSERT_TRUE(o.result);
    EXPECT_TRUE(o.result->faulted);
    EXPECT_NE(o.result->error.find(a.reason), std::string::npos) << o.result->error;
    EXPECT_EQ(ReadFile(data_ / "promo.mp4"), "earlier video");
    EXPECT_TRUE(NewFiles().empty());
    EXPECT_EQ(StoreLines(LogLevel::Warning).size(), 1u);
  }
}

TEST_F(CloudDownloadTest, ARedirectToTheFileIsFollowed) {
  TestHttpServer server;
  server.SetReplies({{302, "", 0, false, server.Url("/cdn/promo.mp4")}, {200, "video bytes"}});
  LocalCloudFileStore store(Options());
  const Outcome o = Get(store, server.Url("/promo.mp4"), data_ / "promo.mp4");
  ASSERT_TRUE(o.result);
  EXPECT_FALSE(o.result->faulted) << o.result->error;
  EXPECT_EQ(ReadFile(data_ / "promo.mp4"), "video bytes");
  EXPECT_EQ(server.Requests(), 2);
}

TEST_F(CloudDownloadTest, AStoreThatGoesAwayCancelsWhatItStarted) {
  HostileHttpServer trickle(Behaviour::TrickleBody);
  auto store = std::make_unique<LocalCloudFileStore>(Options());
  bool answered = false;
  store->GetFile(trickle.Url("/promo.mp4"), data_ / "promo.mp4", nullptr, [&](const DownloadResult&) { answered = true; });
  ASSERT_TRUE(PumpUntil([&] { return trickle.BytesSent() > 3; }));
  store.reset();
  ASSERT_TRUE(PumpUntil([&] { return HttpClient::Instance().InFlight() == 0; }));
  for (int i = 0; i < 3; ++i) engine_->Step(0.0);
  EXPECT_FALSE(answered) << "nobody is left to answer";
  EXPECT_TRUE(NewFiles().empty()) << ::testing::PrintToString(NewFiles());
}

TEST_F(CloudDownloadTest, GarbageIsDownloadedAndThePlayerRefusesItWithOneError) {
  HostileHttpServer server(Behaviour::GarbageBody);
  LocalCloudFileStore store(Options());
  const Outcome o = Get(store, server.Url("/promo.mp4"), data_ / "promo.mp4");
  ASSERT_TRUE(o.result);
  EXPECT_FALSE(o.result->faulted) << "the store does not judge contents";
  EXPECT_EQ(fs::file_size(data_ / "promo.mp4"), 4096u);

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* surface = GameObject::Create("Video", canvas);
  Image* image = surface->AddComponent<Image>();
  auto* player = surface->AddComponent<VideoPlayer>();
  log_.Clear();
  player->url = (data_ / "promo.mp4").string();
  player->Prepare();
  player->Play();
  ASSERT_TRUE(PumpUntil([&] { return player->HasFailed(); }));
  for (int i = 0; i < 5; ++i) engine_->Step(0.0);
  EXPECT_EQ(image->sprite, nullptr);
  const auto errors = log_.Unexpected({});
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("[Video] cannot play"), std::string::npos) << errors[0];
}

TEST_F(CloudDownloadTest, CancellingEndsTheDownloadAsCancelledWithoutAFile) {
  HostileHttpServer trickle(Behaviour::TrickleBody);
  LocalCloudFileStore store(Options());
  const Outcome o = Get(store, trickle.Url("/promo.mp4"), data_ / "promo.mp4", 10, [&](const DownloadTask& task) {
    // Bytes are arriving, into a temporary only.
    ASSERT_TRUE(PumpUntil([&] { return trickle.BytesSent() > 3; }));
    EXPECT_FALSE(fs::exists(data_ / "promo.mp4"));
    EXPECT_EQ(NewFiles().size(), 1u);
    // A second download to the same file meanwhile is refused.
    EXPECT_TRUE(Get(store, trickle.Url("/promo.mp4"), data_ / "promo.mp4").result->faulted);
    EXPECT_TRUE(log_.Contains("already downloading to promo.mp4"));
    log_.Clear();
    task.Cancel();
  });
  ASSERT_TRUE(o.result);
  EXPECT_TRUE(o.result->cancelled);
  EXPECT_FALSE(o.result->faulted);
  EXPECT_TRUE(NewFiles().empty()) << ::testing::PrintToString(NewFiles());
  EXPECT_TRUE(StoreLines(LogLevel::Warning).empty());
  EXPECT_EQ(StoreLines(LogLevel::Info).size(), 1u);

  // A store address is cancelled the same way before its copy starts.
  const fs::path bucket = folder_ / "bucket";
  fs::create_directories(bucket);
  std::ofstream(bucket / "clip.mp4") << "video bytes";
  auto options = Options();
  options.folder = bucket;
  options.latency = 0.5;
  LocalCloudFileStore folderStore(options);
  const Outcome f = Get(folderStore, "gs://b/clip.mp4", data_ / "clip.mp4", 2, [&](const DownloadTask& task) {
    task.Cancel();
    for (int i = 0; i < 60; ++i) engine_->Step(1.0 / 60);
  });
  ASSERT_TRUE(f.result);
  EXPECT_TRUE(f.result->cancelled);
  EXPECT_FALSE(fs::exists(data_ / "clip.mp4"));
}

TEST_F(CloudDownloadTest, TheDemoClipComesFromTheShippedStandInBucketAndPlays) {
  const fs::path clip = fs::path(VEXALOO_CONFIG_DIR) / "demo" / "promo_demo.mp4";
  ASSERT_TRUE(fs::exists(clip));
  EXPECT_LT(fs::file_size(clip), 200u * 1024);
  auto options = CloudFileStoreOptions::FromSettings(Settings::Instance());
  options.dataFolder = data_;
  LocalCloudFileStore store(options);
  std::optional<DownloadResult> result;
  store.GetFile("gs://vexaloo-demo.appspot.com/promo_demo.mp4", data_ / "promo_demo.mp4", nullptr,
                [&](const DownloadResult& r) { result = r; });
  for (int i = 0; i < 120 && !result; ++i) engine_->Step(1.0 / 60);  // the simulated latency
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->faulted) << result->error;
  EXPECT_EQ(ReadFile(data_ / "promo_demo.mp4"), ReadFile(clip));

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* surface = GameObject::Create("Video", canvas);
  surface->AddComponent<Image>();
  auto* player = surface->AddComponent<VideoPlayer>();
  player->url = (data_ / "promo_demo.mp4").string();
  player->Prepare();
  ASSERT_TRUE(PumpUntil([&] { return player->isPrepared() || player->HasFailed(); }));
  EXPECT_TRUE(player->isPrepared());
  EXPECT_EQ(player->width(), 360);
  EXPECT_EQ(player->height(), 640);
}

TEST_F(CloudDownloadTest, SettingsGiveTheLimitsAndBadValuesKeepThem) {
  const auto shipped = CloudFileStoreOptions::FromSettings(Settings::Instance());
  EXPECT_EQ(shipped.maxBytes, 32u << 20);
  EXPECT_EQ(shipped.stallTimeout, std::chrono::milliseconds(15000));
  EXPECT_TRUE(shipped.baseUrl.empty());

  Settings::Instance().SetJson(nlohmann::ordered_json::parse(
      R"({"sdk": {"cloud_store": {"max_bytes": 1e12, "stall_timeout_ms": -5, "timeout_ms": "soon",
          "folder": "demo", "base_url": "http://127.0.0.1:8080/b/"}}})"));
  const auto odd = CloudFileStoreOptions::FromSettings(Settings::Instance());
  EXPECT_EQ(odd.maxBytes, 32u << 20) << "the cap is never raised by a setting";
  EXPECT_EQ(odd.stallTimeout, std::chrono::milliseconds(15000));
  EXPECT_EQ(odd.timeout, std::chrono::milliseconds(600000));
  EXPECT_EQ(odd.folder, fs::path(VEXALOO_CONFIG_DIR) / "demo");
  EXPECT_EQ(odd.baseUrl, "http://127.0.0.1:8080/b/");
}

}  // namespace
}  // namespace vx::test
