// Files in the data folder and beside the program that someone else wrote: a FIFO in a file's
// place, wrong-typed fields, runaway repeats, a full disk, endless growth. Each reader must answer
// at once, keep the game going and keep the bad bytes.
#include "core/DataManager.h"
#include "platform/app/Settings.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/SimulatedGamesService.h"
#include "platform/sdk/notifications/ScheduledNotifications.h"
#include "platform/storage/AppendFile.h"
#include "platform/storage/Prefs.h"
#include "services/ServicesFixture.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>

namespace vx::test {
namespace {

namespace fs = std::filesystem;

// Opens the FIFO from the other side whenever a reader has been stuck on it for a while, so a
// reader that blocks is set free and reported instead of hanging the test run.
class FifoWatch {
 public:
  explicit FifoWatch(fs::path fifo) : fifo_(std::move(fifo)), thread_([this] { Run(); }) {}
  ~FifoWatch() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  bool blocked() const { return blocked_; }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(1500), [this] { return done_; })) {
      blocked_ = true;
      int fd = ::open(fifo_.c_str(), O_RDWR | O_NONBLOCK);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (fd >= 0) ::close(fd);
    }
  }
  fs::path fifo_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::atomic<bool> blocked_{false};
  std::thread thread_;
};

// Makes writes past `bytes` fail the way a full disk does.
struct FileSizeLimit {
  rlimit old{};
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old); }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class HostileFilesTest : public ServicesFixture {
 protected:
  void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
};

TEST_F(HostileFilesTest, AFifoInPlaceOfAnyFileNeverBlocksTheStart) {
  std::signal(SIGPIPE, SIG_IGN);
  struct Case {
    const char* name;
    fs::path file;
    std::function<void(const fs::path&)> open;
  };
  const Case cases[] = {
      {"save file", folder_ / "data" / "flag.json", [](const fs::path&) { DataManager::Load(); }},
      {"preferences", folder_ / "fifo-prefs.json", [](const fs::path& f) { Prefs::Open(f); }},
      {"notifications", folder_ / "notifications.json",
       [](const fs::path& f) { GameObject::Destroy(ScheduledNotifications::Create(f)->gameObject()); }},
      {"games service", folder_ / "games_service.json",
       [](const fs::path& f) {
         SimulatedGamesService games({.file = f, .leaderboardId = "board", .players = 5, .seed = 1});
         games.Board();
       }},
      {"analytics log", folder_ / std::string(EventLog::FileName),
       [](const fs::path&) { EventLog::Append(EventLog::Analytics, "probe"); }},
      {"text log", folder_ / "vexaloo.log",
       [](const fs::path& f) {
         auto& sinks = Log::Logger()->sinks();
         const std::size_t before = sinks.size();
         Log::AddFileSink(f.string());
         Log::Info("[Test] a line for the log file");
         sinks.resize(before);
       }},
      {"remote values", folder_ / "fifo-remote.json",
       [this](const fs::path& f) {
         InstallSdks({f, ""});
         bool answered = false;
         remote().FetchAndActivate([&](const SdkTask<bool>&) { answered = true; });
         Advance(1.0);
         EXPECT_TRUE(answered);
       }},
      {"settings", folder_ / "fifo-settings.json",
       [](const fs::path& f) { EXPECT_FALSE(Settings::Instance().Load(f)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(c.file.parent_path());
    ASSERT_EQ(::mkfifo(c.file.c_str(), 0644), 0);
    {
      FifoWatch watch(c.file);
      c.open(c.file);
      EXPECT_FALSE(watch.blocked()) << "the reader waited on the FIFO";
    }
    fs::remove(c.file);
  }
  Prefs::Open(folder_ / "prefs.json");
}

TEST_F(HostileFilesTest, AnAppendThatFailsLeavesTheAnalyticsFileAsItWas) {
  ASSERT_TRUE(EventLog::Append(EventLog::Analytics, "first"));
  const auto file = EventLog::Path();
  const std::string before = ReadFile(file);
  {
    FileSizeLimit limit(before.size() + 20);
    EXPECT_FALSE(EventLog::Append(EventLog::Analytics, "second", {{"note", std::string(200, 'x')}}));
  }
  EXPECT_EQ(ReadFile(file), before) << "no torn line";
  ASSERT_TRUE(EventLog::Append(EventLog::Analytics, "third"));
  const auto lines = Lines(ReadFile(file));
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  EXPECT_TRUE(log_.Contains("[EventLog] cannot append"));
}

TEST_F(HostileFilesTest, TextAndAnalyticsLogsAreBoundedByRotation) {
  // Both start next to their limit; the next line starts a new file and the old one is kept.
  const std::string filler = std::string(AppendFile::DefaultMaxBytes - 10, 'x') + "\n";
  const auto analytics = EventLog::Path();
  const auto text = folder_ / "vexaloo.log";
  WriteText(analytics, filler);
  WriteText(text, filler);

  EventLog::Append(EventLog::Analytics, "after");
  auto& sinks = Log::Logger()->sinks();
  const std::size_t before = sinks.size();
  Log::AddFileSink(text.string());
  Log::Info("[Test] after");
  sinks.resize(before);

  for (const auto& file : {analytics, text}) {
    SCOPED_TRACE(file.filename().string());
    EXPECT_EQ(ReadFile(AppendFile::Rotated(file, 1)), filler);
    EXPECT_LT(fs::file_size(file), 200u);
    EXPECT_NE(ReadFile(file).find("after"), std::string::npos);
  }

  // Many rotations keep a few files, each within its bound, holding whole records.
  const auto small = folder_ / "small.log";
  AppendFile bounded(small, 1000, 2);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(bounded.Append("record " + std::to_string(i) + std::string(80, '.') + "\n"));
  EXPECT_FALSE(fs::exists(AppendFile::Rotated(small, 3)));
  for (const auto& f : {small, AppendFile::Rotated(small, 1), AppendFile::Rotated(small, 2)}) {
    ASSERT_TRUE(fs::exists(f));
    EXPECT_LE(fs::file_size(f), 1000u);
    for (const auto& line : Lines(ReadFile(f))) EXPECT_EQ(line.rfind("record ", 0), 0u) << line;
  }
  EXPECT_NE(ReadFile(small).find("record 99."), std::string::npos);
}

}  // namespace
}  // namespace vx::test
