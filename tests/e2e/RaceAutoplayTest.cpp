// The program playing races by itself: every race told with its result and score, the climb
// after the third, the races counted in the save file.
#include "support/ProgramRun.h"
#include "world/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

class RaceAutoplayTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = vx::MakeTempFolder("vx-races");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  /// The program's exit status and what it printed.
  std::pair<int, std::string> Run(const std::string& args) {
    const auto run = vx::test::RunProgram(vx::test::GameBinary() + " " + args + " --data-dir " + dir_.string());
    return {run.status, run.timedOut ? run.output + "\n[ended at its deadline]" : run.output};
  }
  std::filesystem::path dir_;
};

TEST_F(RaceAutoplayTest, PlaysRacesThroughTheClimbAndCountsThem) {
  const auto [status, out] = Run("--headless --fixed-step --autoplay-races 4 --log-level info");
  ASSERT_EQ(status, 0) << out;
  for (int k = 1; k <= 4; ++k) {
    const std::regex line("autoplay: race " + std::to_string(k) + " (won|lost), score [0-9]+\n");
    EXPECT_TRUE(std::regex_search(out, line)) << k << "\n" << out;
  }
  EXPECT_LT(out.find("autoplay: race 3 "), out.find("autoplay: leaderboard climb after race 3")) << out;
  EXPECT_LT(out.find("autoplay: leaderboard climb after race 3"), out.find("autoplay: race 4 ")) << out;
  EXPECT_NE(out.find("autoplay: played 4 races"), std::string::npos) << out;
  std::ifstream save(dir_ / "data" / "flag.json");
  const auto record = nlohmann::json::parse(save, nullptr, false);
  ASSERT_TRUE(record.is_object());
  EXPECT_EQ(record["MultiplayerSessions"], 4);
  // The climb after race 3 took the score of then as the old score.
  std::smatch third;
  ASSERT_TRUE(std::regex_search(out, third, std::regex("autoplay: race 3 (won|lost), score ([0-9]+)\n")));
  EXPECT_EQ(record["OldScore"], std::stoi(third[2])) << out;
}

TEST_F(RaceAutoplayTest, RacesAndLevelsAreNotPlayedTogether) {
  const auto [status, out] = Run("--headless --autoplay 2 --autoplay-races 2");
  EXPECT_EQ(status, 2) << out;
  EXPECT_NE(out.find("cannot run together"), std::string::npos) << out;
}

}  // namespace
