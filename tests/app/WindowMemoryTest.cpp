#include "app/WindowMemory.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace vx {
namespace {

namespace fs = std::filesystem;

class WindowMemoryTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vx_window_XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir_); }
  int FilesAside() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir_)) n += e.path().filename().string().find("corrupt") != std::string::npos;
    return n;
  }
  fs::path dir_;
  LogCapture log_;
};

TEST_F(WindowMemoryTest, APlaceSavedIsThePlaceLoaded) {
  EXPECT_FALSE(WindowMemory::Load(dir_)) << "no file yet";
  WindowPlacement p;
  p.rect = {-300, 40, 500, 888};
  p.positioned = true;
  p.fullScreen = true;
  ASSERT_TRUE(WindowMemory::Save(dir_, p));
  const auto back = WindowMemory::Load(dir_);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, p);
}

TEST_F(WindowMemoryTest, AnUnusableFileIsMovedAsideWithItsBytesAndTheDefaultUsed) {
  const std::string bad[] = {
      "{\"x\": 1",
      "[1, 2]",
      R"({"x": 0, "y": 0, "width": 3, "height": 900, "positioned": true, "full_screen": false})",
      R"({"x": 0, "y": 0, "width": 1.5, "height": 900, "positioned": true, "full_screen": false})",
      R"({"x": 99999999, "y": 0, "width": 500, "height": 900, "positioned": true, "full_screen": false})",
      R"({"x": 0, "y": 0, "width": 500, "height": 900, "positioned": "yes", "full_screen": false})",
      std::string(5000, ' ') + "{}",
  };
  int aside = 0;
  for (const auto& text : bad) {
    std::ofstream(dir_ / WindowMemory::FileName, std::ios::trunc) << text;
    bool blocked = true;
    EXPECT_FALSE(WindowMemory::Load(dir_, &blocked)) << text.substr(0, 80);
    EXPECT_FALSE(blocked);
    // Every bad file is kept aside, up to the newest few of one name.
    EXPECT_EQ(FilesAside(), std::min(++aside, AsideKeepPerFile)) << text.substr(0, 80);
  }
  for (const auto& e : fs::directory_iterator(dir_)) {
    if (e.path().filename().string().find("corrupt") == std::string::npos) continue;
    std::ifstream in(e.path());
    const std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(std::find(std::begin(bad), std::end(bad), kept), std::end(bad)) << "bytes kept";
  }
}

}  // namespace
}  // namespace vx
