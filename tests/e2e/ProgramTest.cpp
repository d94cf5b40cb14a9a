#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct RunResult {
  int status = -1;
  std::string output;
};

/// Runs the game program with `args` and collects what it printed.
RunResult RunGame(const std::string& args) {
  const std::string cmd = std::string(VEXALOO_BINARY_DIR) + "/vexaloo " + args + " 2>&1";
  RunResult r;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/vx-prog-XXXXXX";
    dir_ = mkdtemp(name);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ProgramTest, HeadlessFixedStepRunStopsCleanlyAndWritesANewRecord) {
  auto r = RunGame("--headless --fixed-step --seconds 2 --data-dir " + dir_.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("120 frames"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "flag.json"));
}

TEST_F(ProgramTest, FramesOptionStopsAfterThatManyFrames) {
  auto r = RunGame("--headless --fixed-step --frames 7 --data-dir " + dir_.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Stopped after 7 frames"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, BadOptionExitsWithUsage) {
  auto r = RunGame("--frames many");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("--frames needs a whole number"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("usage: vexaloo"), std::string::npos);
}

TEST_F(ProgramTest, UnreadableSaveFileIsSetAsideAndTheGameStarts) {
  std::filesystem::create_directories(dir_ / "data");
  std::ofstream(dir_ / "data" / "flag.json") << "{\"Hints\":";
  auto r = RunGame("--headless --fixed-step --exit-on-scene Home --seconds 60 --data-dir " + dir_.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Enter scene: Home"), std::string::npos) << r.output;
  bool movedAside = false;
  for (const auto& e : std::filesystem::directory_iterator(dir_ / "data")) {
    movedAside = movedAside || e.path().filename().string().find("corrupt") != std::string::npos;
  }
  EXPECT_TRUE(movedAside);
}

}  // namespace
