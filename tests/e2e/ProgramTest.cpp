#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

nlohmann::json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in, nullptr, false);
}

// A new player's first 25 levels, from the loading scene through home, the painting scene, the
// level-complete screen, the map and the skin offers after levels 9 and 19 (declined: no advert
// is watched), with the default remote values.
TEST_F(ProgramTest, AutoplayOfTwentyFiveLevelsLeavesTheRecordOfARealPlayer) {
  auto r = RunGame("--headless --fixed-step --autoplay 25 --log-level warning --data-dir " + dir_.string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("autoplay: won level 1 ("), std::string::npos);
  EXPECT_NE(r.output.find("autoplay: won level 25 ("), std::string::npos);
  const auto save = ReadJson(dir_ / "data" / "flag.json");
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["Coins"], 250);
  EXPECT_EQ(save["UnlockedSkins"], nlohmann::json::array({0}));
  EXPECT_EQ(save["SelectedSkin"], 0);
  const auto prefs = ReadJson(dir_ / "prefs.json");
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs["int"]["CurrentLevel"], 26);
  EXPECT_EQ(prefs["string"]["LevelsPath"], "no_region");
}

}  // namespace
