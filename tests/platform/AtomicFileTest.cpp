#include "platform/storage/AtomicFile.h"

#include "platform/log/Log.h"
#include "world/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct TempFolder {
  fs::path path;
  TempFolder() {
    path = vx::MakeTempFolder("vx-atomic");
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteRaw(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Every file in `dir` except the ones a test put there on purpose.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Makes writes larger than `bytes` fail the way a full disk does.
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

}  // namespace

TEST(AtomicFile, ReplacesFileKeepsBackupAndLeavesNoTemporary) {
  TempFolder dir;
  const fs::path file = dir.path / "sub" / "flag.json";

  ASSERT_TRUE(vx::WriteFileDurable(file, "first", true));
  EXPECT_EQ(ReadAll(file), "first");
  EXPECT_FALSE(fs::exists(vx::BackupPath(file))) << "nothing to back up on the first save";

  ASSERT_TRUE(vx::WriteFileDurable(file, "second", true));
  ASSERT_TRUE(vx::WriteFileDurable(file, "third", true));
  EXPECT_EQ(ReadAll(file), "third");
  EXPECT_EQ(ReadAll(vx::BackupPath(file)), "second");
  EXPECT_EQ(Names(dir.path / "sub"), (std::vector<std::string>{"flag.json", "flag.json.bak"}));

  ASSERT_TRUE(vx::WriteFileDurable(file, "fourth", false));
  EXPECT_EQ(ReadAll(vx::BackupPath(file)), "second") << "no backup asked, old backup untouched";

  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(vx::WriteFileDurable(file, "fifth", true));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write)
      << "a private file stays private";
}

TEST(AtomicFile, FailedSaveLogsOneErrorAndKeepsPreviousFile) {
  struct Case {
    const char* name;
    // Prepares the folder and returns the path to save to.
    std::function<fs::path(const fs::path& dir)> setup;
    const char* reason;
  };
  const std::string big(64 * 1024, 'x');
  const Case cases[] = {
      {"folder is a regular file",
       [](const fs::path& d) {
         WriteRaw(d / "data", "not a folder");
         return d / "data" / "flag.json";
       },
       "cannot create folder"},
      {"target is a folder",
       [](const fs::path& d) {
         fs::create_directories(d / "flag.json");
         return d / "flag.json";
       },
       "not a regular file"},
      {"folder cannot exist", [](const fs::path&) { return fs::path("/proc/self/vx/flag.json"); },
       "cannot create folder"},
      {"disk full",
       [](const fs::path& d) {
         WriteRaw(d / "flag.json", "previous");
         return d / "flag.json";
       },
       "cannot write the temporary file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path file = c.setup(dir.path);
    const bool hadFile = fs::is_regular_file(file);
    const auto before = fs::exists(dir.path) ? Names(dir.path) : std::vector<std::string>{};

    vx::LogCapture log;
    bool ok;
    {
      FileSizeLimit limit(std::string(c.name) == "disk full" ? 4096 : RLIM_INFINITY);
      ok = vx::WriteFileDurable(file, big, true);
    }
    EXPECT_FALSE(ok);
    auto errors = log.Unexpected({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_EQ(Names(dir.path), before) << "temporary removed, nothing else created";
    if (hadFile) {
      EXPECT_EQ(ReadAll(file), "previous");
    }
  }
}

TEST(AtomicFile, ReadFileBoundedRefusesWhatItCannotUse) {
  TempFolder dir;
  WriteRaw(dir.path / "ten", "0123456789");
  fs::create_directory(dir.path / "folder");

  std::string error;
  EXPECT_EQ(vx::ReadFileBounded(dir.path / "ten", 10, &error), "0123456789");
  EXPECT_EQ(vx::ReadFileBounded(dir.path / "ten", 9, &error), std::nullopt);
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  EXPECT_EQ(vx::ReadFileBounded(dir.path / "folder", 10, &error), std::nullopt);
  EXPECT_EQ(error, "not a regular file");
  EXPECT_EQ(vx::ReadFileBounded(dir.path / "missing", 10, &error), std::nullopt);
  EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, MoveAsideNeverReusesAName) {
  TempFolder dir;
  const fs::path file = dir.path / "flag.json";
  WriteRaw(file, "one");
  fs::path first = vx::MoveAside(file);
  WriteRaw(file, "two");
  fs::path second = vx::MoveAside(file);

  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(first.filename().string().rfind("flag.json.corrupt-", 0), 0u) << first;
  EXPECT_EQ(ReadAll(first), "one");
  EXPECT_EQ(ReadAll(second), "two");
  EXPECT_FALSE(fs::exists(file));
}

TEST(AtomicFile, StaleTemporariesOfTheFileAreRemoved) {
  // A process number that no longer runs: a child that has ended and been reaped.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child);
  const std::string alive = std::to_string(::getppid());
  const std::string self = std::to_string(::getpid());

  TempFolder dir;
  const fs::path file = dir.path / "flag.json";
  WriteRaw(dir.path / (".flag.json.tmp-" + dead + "-0"), "cut short by a kill");
  WriteRaw(dir.path / (".flag.json.tmp-" + self + "-3"), "this process's own");
  WriteRaw(dir.path / ".flag.json.tmp-odd", "no process named");
  WriteRaw(dir.path / (".flag.json.tmp-" + alive + "-0"), "another copy's save in flight");
  WriteRaw(dir.path / (".flag.json.tmp-" + alive + "-1"), "a reused number's, hours old");
  fs::last_write_time(dir.path / (".flag.json.tmp-" + alive + "-1"),
                      fs::file_time_type::clock::now() - std::chrono::hours(2));
  WriteRaw(dir.path / (".prefs.json.tmp-" + dead + "-0"), "another file's");
  WriteRaw(file, "kept");
  vx::RemoveStaleTemporaries(file);
  EXPECT_EQ(Names(dir.path), (std::vector<std::string>{".flag.json.tmp-" + alive + "-0",
                                                       ".prefs.json.tmp-" + dead + "-0", "flag.json"}));
}

TEST(AtomicFile, FilesSetAsideAreBoundedInNumberAndSize) {
  TempFolder dir;
  const fs::path file = dir.path / "flag.json";
  // Only the newest few of one name stay.
  for (int i = 0; i < 6; ++i) {
    WriteRaw(file, "version " + std::to_string(i));
    ASSERT_FALSE(vx::MoveAside(file).empty());
  }
  std::vector<std::string> kept;
  for (const auto& name : Names(dir.path)) kept.push_back(ReadAll(dir.path / name));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"version 3", "version 4", "version 5"}));

  // One made while the clock is behind the others' stays all the same.
  for (const auto& name : Names(dir.path)) fs::remove(dir.path / name);
  for (const char* later : {"29990101T000000Z", "29990101T000001Z", "29990101T000002Z"})
    WriteRaw(dir.path / (std::string("flag.json.corrupt-") + later), later);
  WriteRaw(file, "now");
  const fs::path now = vx::MoveAside(file);
  EXPECT_EQ(Names(dir.path).size(), static_cast<std::size_t>(vx::AsideKeepPerFile));
  EXPECT_EQ(ReadAll(now), "now");
  for (const auto& name : Names(dir.path)) fs::remove(dir.path / name);

  // A huge file keeps its head only; a copy set aside is bounded the same way.
  const fs::path huge = dir.path / "notifications.json";
  WriteRaw(huge, "[{\"head\":");
  fs::resize_file(huge, 144u << 20);
  const fs::path hugeAside = vx::MoveAside(huge);
  EXPECT_EQ(fs::file_size(hugeAside), vx::AsideMaxBytes);
  EXPECT_EQ(ReadAll(hugeAside).substr(0, 9), "[{\"head\":");
  const fs::path copy = vx::CopyAside(dir.path / "games_service.json", std::string(vx::AsideMaxBytes + 10, 'x'));
  EXPECT_EQ(fs::file_size(copy), vx::AsideMaxBytes);

  // Files of many names in one folder stay within the total: the oldest go first.
  std::vector<fs::path> made = {hugeAside, copy};
  for (const char* name : {"a.json", "b.json", "c.json", "d.json"}) {
    WriteRaw(dir.path / name, "");
    fs::resize_file(dir.path / name, vx::AsideMaxBytes);
    made.push_back(vx::MoveAside(dir.path / name));
  }
  std::uintmax_t total = 0;
  for (const auto& name : Names(dir.path)) total += fs::file_size(dir.path / name);
  EXPECT_LE(total, vx::AsideMaxTotalBytes);
  EXPECT_FALSE(fs::exists(made[0]));
  EXPECT_FALSE(fs::exists(made[1]));
  for (std::size_t i = 2; i < made.size(); ++i) EXPECT_TRUE(fs::exists(made[i])) << made[i];
}

TEST(AtomicFile, MakeFolderKeepsAFolderAndFailsWhereNoneCanBe) {
  TempFolder dir;
  EXPECT_TRUE(vx::MakeFolder(dir.path / "a" / "b", "[Test]"));
  EXPECT_TRUE(fs::is_directory(dir.path / "a" / "b"));
  WriteRaw(dir.path / "a" / "b" / "file", "inside");
  EXPECT_TRUE(vx::MakeFolder(dir.path / "a" / "b", "[Test]"));
  EXPECT_EQ(ReadAll(dir.path / "a" / "b" / "file"), "inside");
  vx::LogCapture log;
  EXPECT_FALSE(vx::MakeFolder("/proc/self/vx", "[Test]"));
  EXPECT_EQ(log.Unexpected({}).size(), 1u);
}
