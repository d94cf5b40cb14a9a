#include "platform/storage/AtomicFile.h"

#include "platform/log/Log.h"
#include "world/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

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
  TempFolder dir;
  const fs::path file = dir.path / "flag.json";
  WriteRaw(dir.path / ".flag.json.tmp-123-0", "cut short");
  WriteRaw(dir.path / ".prefs.json.tmp-123-0", "someone else's");
  WriteRaw(file, "kept");
  vx::RemoveStaleTemporaries(file);
  EXPECT_EQ(Names(dir.path), (std::vector<std::string>{".prefs.json.tmp-123-0", "flag.json"}));
}
