// Files in the data folder and beside the program that someone else wrote: a FIFO in a file's
// place, wrong-typed fields, runaway repeats, a full disk, endless growth. Each reader must answer
// at once, keep the game going and keep the bad bytes.
#include "core/DataManager.h"
#include "platform/app/Settings.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/GamesServiceFile.h"
#include "platform/sdk/SimulatedGamesService.h"
#include "platform/sdk/notifications/NotificationFile.h"
#include "platform/sdk/notifications/ScheduledNotifications.h"
#include "platform/storage/AppendFile.h"
#include "platform/storage/FreeSpace.h"
#include "platform/storage/Prefs.h"
#include "services/ServicesFixture.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <limits>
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
  std::vector<fs::path> Aside(const std::string& name) const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder_))
      if (e.path().filename().string().rfind(name + ".corrupt-", 0) == 0) out.push_back(e.path());
    return out;
  }
  ScheduledNotifications* Notifications(const std::string& text) {
    const auto file = folder_ / std::string(ScheduledNotifications::FileName);
    WriteText(file, text);
    return ScheduledNotifications::Create(file);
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

TEST_F(HostileFilesTest, NotificationFilesWithWrongFieldsLoadWhatIsSoundAndKeepTheBytes) {
  const std::string good =
      R"({"id":4,"title":"Gift","text":"Ready","fireTime":2000000000,"repeatInterval":86400,"channel":"c"})";
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> kept;  // ids that survive
    int nextId;             // the id the next Schedule answers
  };
  const Case cases[] = {
      {"next id is text", R"({"nextId":"seven","scheduled":[)" + good + "]}", {4}, 5},
      {"title is a number", R"({"nextId":9,"scheduled":[{"id":2,"title":5},)" + good + "]}", {4}, 9},
      {"fire time is text", R"({"nextId":9,"scheduled":[{"id":2,"fireTime":"soon"},)" + good + "]}", {4}, 9},
      {"fire time a huge float", R"({"scheduled":[{"id":2,"fireTime":1e300,"repeatInterval":1},)" + good + "]}",
       {4},
       5},
      {"repeat every second", R"({"scheduled":[{"id":2,"fireTime":0,"repeatInterval":1}]})", {}, 3},
      {"repeat overflows", R"({"scheduled":[{"id":2,"fireTime":1,"repeatInterval":9223372036854775807}]})", {}, 3},
      {"fire time before 1970", R"({"scheduled":[{"id":2,"fireTime":-9223372036854775807,"repeatInterval":60}]})",
       {},
       3},
      {"id past the limit", R"({"nextId":2147483647,"scheduled":[{"id":2147483647}]})", {}, 1},
      {"scheduled is an object", R"({"nextId":3,"scheduled":{"id":1}})", {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name(ScheduledNotifications::FileName);
    for (const auto& old : Aside(name)) fs::remove(old);
    log_.Clear();
    auto* device = Notifications(c.text);
    device->now = [] { return std::int64_t{1900000000}; };
    std::vector<int> ids;
    for (const auto& [id, e] : device->scheduled()) ids.push_back(id);
    EXPECT_EQ(ids, c.kept);
    // A due notification far in the past is delivered once, without walking every repeat.
    device->Deliver();
    auto aside = Aside(name);
    ASSERT_EQ(aside.size(), 1u) << "the file's bytes are kept beside it";
    EXPECT_EQ(ReadFile(aside[0]), c.text);
    NotificationFile written;
    std::string error;
    EXPECT_TRUE(NotificationFile::Parse(ReadFile(folder_ / name), written, &error)) << error;
    EXPECT_EQ(written.scheduled.size(), c.kept.size());
    EXPECT_EQ(device->Schedule({}), c.nextId);
    EXPECT_TRUE(log_.Contains("moved it to"));
    GameObject::Destroy(device->gameObject());
    Frames(1);
  }
}

TEST_F(HostileFilesTest, MissedRepeatsAreSkippedByDivision) {
  struct Case {
    std::int64_t fire, interval, now;
    std::optional<std::int64_t> next;
  };
  constexpr std::int64_t kMax = NotificationFile::MaxFireTime;
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const Case cases[] = {
      {100, 60, 99, 100},                                       // not yet due
      {100, 60, 100, 160},                                      // due now
      {100, 60, 219, 220},                                      // one missed
      {0, 86400, 1900000000, 1900022400},                       // thousands missed
      {kMax - 10, NotificationFile::MaxRepeat, kMax, std::nullopt},  // the next repeat is past the end
      {kMin, 1, 0, 1},                                          // the whole range, still one step
      {kMin, std::numeric_limits<std::int64_t>::max(), -1, std::nullopt},
      {100, 0, 200, std::nullopt},                              // no repeat
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fire) + " every " + std::to_string(c.interval) + " at " + std::to_string(c.now));
    EXPECT_EQ(NotificationFile::NextFireTime(c.fire, c.interval, c.now), c.next);
  }

  // A daily reminder missed for years is shown once and moves to its next day.
  auto* device = Notifications(
      R"({"nextId":2,"scheduled":[{"id":1,"title":"Gift","fireTime":0,"repeatInterval":86400}]})");
  device->now = [] { return std::int64_t{1900000000}; };
  device->Deliver();
  EXPECT_EQ(device->delivered(), 1);
  EXPECT_EQ(device->scheduled().at(1).notification.fireTime, 1900022400);
  EXPECT_TRUE(Aside(std::string(ScheduledNotifications::FileName)).empty()) << "a sound file stays where it is";
}

TEST_F(HostileFilesTest, GamesServiceFilesWithWrongFieldsNeverThrowAndKeepTheBytes) {
  struct Case {
    const char* name;
    const char* text;
    bool keepsBoard;  // the board read from the file, not a new one
  };
  const Case cases[] = {
      {"local id is a number", R"({"local_player":{"id":5,"name":"Me"},"players":[]})", false},
      {"local name is a number", R"({"local_player":{"id":"g1","name":7},"players":[{"id":"g2","score":9}]})", true},
      {"player id is a number", R"({"local_player":{"id":"g1"},"players":[{"id":3},{"id":"g2","score":9}]})", true},
      {"player name is a list", R"({"local_player":{"id":"g1"},"players":[{"id":"g3","name":[1]},{"id":"g2","score":9}]})",
       true},
      {"score is text", R"({"local_player":{"id":"g1"},"players":[{"id":"g3","score":"lots"},{"id":"g2","score":9}]})",
       true},
      {"players is an object", R"({"local_player":{"id":"g1"},"players":{}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = folder_ / "games_service.json";
    for (const auto& old : Aside("games_service.json")) fs::remove(old);
    WriteText(file, c.text);
    SimulatedGamesService games({.file = file, .leaderboardId = "board", .players = 5, .seed = 1});
    const auto& board = games.Board();
    if (c.keepsBoard) {
      ASSERT_EQ(board.size(), 1u);
      EXPECT_EQ(board[0].id, "g2");
      EXPECT_EQ(games.LocalId(), "g1");
    } else {
      EXPECT_EQ(board.size(), 5u) << "a new board";
    }
    auto aside = Aside("games_service.json");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), c.text);
    GamesServiceFile written;
    std::string error;
    EXPECT_TRUE(GamesServiceFile::Parse(ReadFile(file), written, &error)) << error;
  }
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

TEST_F(HostileFilesTest, ALineTornByAKillStaysOnItsOwnLine) {
  // What a kill in the middle of a write leaves: the start of a record and no end of line.
  const auto file = folder_ / "torn.jsonl";
  WriteText(file, "{\"name\":\"whole\"}\n{\"time\":\"2026-12-24T");
  AppendFile log(file);
  ASSERT_TRUE(log.Append("{\"name\":\"next\"}\n"));
  const auto lines = Lines(ReadFile(file));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "{\"time\":\"2026-12-24T") << "the torn bytes are kept";
  EXPECT_EQ(lines[2], "{\"name\":\"next\"}") << "the next record starts a line of its own";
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

// Puts a text log on `file` for the scope, as the program does at start-up.
class TextLog {
 public:
  explicit TextLog(const fs::path& file) : before_(Log::Logger()->sinks().size()) { Log::AddFileSink(file.string()); }
  ~TextLog() { Log::Logger()->sinks().resize(before_); }

 private:
  std::size_t before_;
};

// The free space the disk reports, for the scope.
class FreeSpaceIs {
 public:
  explicit FreeSpaceIs(std::uint64_t bytes) : bytes_(bytes) {
    FreeSpace::SetQuery([this](const fs::path&) { return std::optional<std::uint64_t>(bytes_.load()); });
  }
  ~FreeSpaceIs() { FreeSpace::SetQuery({}); }
  void Set(std::uint64_t bytes) { bytes_ = bytes; }

 private:
  std::atomic<std::uint64_t> bytes_;
};

TEST_F(HostileFilesTest, OnANearlyFullDiskTheSaveComesBeforeTheLogs) {
  const auto text = folder_ / "vexaloo.log";
  const auto events = EventLog::Path();
  TextLog sink(text);
  FreeSpaceIs disk(64u << 20);
  Log::Info("[Test] before");
  ASSERT_TRUE(EventLog::Append(EventLog::Analytics, "before"));

  disk.Set(16u << 10);
  GameData record;
  for (int i = 0; i < 5; ++i) {
    Log::Info("[Test] dropped {}", i);
    EXPECT_FALSE(EventLog::Append(EventLog::Analytics, "dropped"));
    record.Coins = 10 * (i + 1);
    ASSERT_TRUE(DataManager::Save(record)) << "the save still has the room";
  }
  const std::string paused = ReadFile(text);
  EXPECT_EQ(paused.find("dropped"), std::string::npos) << paused;
  EXPECT_EQ(log_.Count("the log stops until there is room"), 0) << "said in the file itself";
  EXPECT_EQ(Lines(paused).size(), 2u) << "the line before and one that says why the log stops:\n" << paused;
  EXPECT_NE(Lines(paused).back().find("16384 bytes free on the disk"), std::string::npos) << paused;
  EXPECT_EQ(log_.Count("events are not written until there is room"), 1);
  EXPECT_EQ(ReadFile(events).find("dropped"), std::string::npos);
  EXPECT_EQ(DataManager::Load().Coins, 50);

  // Just over the reserve is not yet room: appends resume with some space to spare.
  disk.Set(AppendFile::ReserveBytes + 4096);
  Log::Info("[Test] still dropped");
  EXPECT_FALSE(EventLog::Append(EventLog::Analytics, "still dropped"));
  disk.Set(64u << 20);
  Log::Info("[Test] after");
  ASSERT_TRUE(EventLog::Append(EventLog::Analytics, "after"));
  const auto lines = Lines(ReadFile(text));
  EXPECT_NE(lines.end()[-3].find("the log goes on"), std::string::npos) << ReadFile(text);
  EXPECT_NE(ReadFile(text).find("[Test] after"), std::string::npos);
  EXPECT_EQ(ReadFile(text).find("still dropped"), std::string::npos);
  EXPECT_TRUE(log_.Contains("events are written; 6 were dropped"));
  const auto eventLines = Lines(ReadFile(events));
  ASSERT_EQ(eventLines.size(), 2u);
  EXPECT_NE(eventLines[1].find("\"after\""), std::string::npos);
}

TEST_F(HostileFilesTest, LogsNeverFollowALinkOutOfTheDataFolder) {
  // A file elsewhere that a link in the data folder points at.
  char name[] = "/tmp/vx-outside-XXXXXX";
  const fs::path outside = ::mkdtemp(name);
  const fs::path target = outside / "someone-elses.txt";
  WriteText(target, "not the game's\n");
  struct Case {
    const char* name;
    fs::path file;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"text log", folder_ / "vexaloo.log",
       [this] {
         TextLog sink(folder_ / "vexaloo.log");
         Log::Info("[Test] a line for the log file");
       }},
      {"analytics log", EventLog::Path(), [] { EXPECT_FALSE(EventLog::Append(EventLog::Analytics, "probe")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_symlink(target, c.file);
    c.write();
    EXPECT_EQ(ReadFile(target), "not the game's\n");
    EXPECT_TRUE(fs::is_symlink(c.file)) << "the link is left as it is";
    fs::remove(c.file);
  }
  EXPECT_TRUE(log_.Contains("a symbolic link, not followed"));
  fs::remove_all(outside);
}

}  // namespace
}  // namespace vx::test
