#include "platform/storage/FolderLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using vx::FolderLock;

namespace {

struct TempFolder {
  fs::path path;
  TempFolder() {
    char name[] = "/tmp/vx-lock-XXXXXX";
    path = ::mkdtemp(name);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

TEST(FolderLock, OneHolderAtATimeAndFreeOnceItIsGone) {
  TempFolder dir;
  auto first = std::make_unique<FolderLock>(dir.path);
  ASSERT_EQ(first->state(), FolderLock::State::Held) << first->reason();
  EXPECT_TRUE(fs::is_regular_file(dir.path / FolderLock::FileName));
  {
    FolderLock second(dir.path);
    EXPECT_EQ(second.state(), FolderLock::State::Taken);
    EXPECT_FALSE(second.held());
  }
  EXPECT_EQ(fs::file_size(dir.path / FolderLock::FileName), 0u) << "the lock file is never written";
  first.reset();
  FolderLock third(dir.path);
  EXPECT_TRUE(third.held());
}

TEST(FolderLock, ALockFileThatIsNoFileIsNeverFollowedOrWaitedOn) {
  TempFolder dir;
  const fs::path lock = dir.path / FolderLock::FileName;
  const fs::path target = dir.path / "someone-elses";
  std::ofstream(target) << "kept";
  fs::create_symlink(target, lock);
  {
    FolderLock l(dir.path);
    EXPECT_EQ(l.state(), FolderLock::State::Unavailable);
    EXPECT_NE(l.reason().find("symbolic link"), std::string::npos) << l.reason();
  }
  std::stringstream s;
  s << std::ifstream(target).rdbuf();
  EXPECT_EQ(s.str(), "kept");
  fs::remove(lock);
  ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
  FolderLock fifo(dir.path);
  EXPECT_EQ(fifo.state(), FolderLock::State::Unavailable);
  EXPECT_EQ(fifo.reason(), "the lock file is not a regular file");
}
