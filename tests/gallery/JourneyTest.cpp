// The journeys end to end: each played through to its end with a film strip and a contact
// sheet, and the flow rules finding nothing over any of their pictures.
#include "tools/gallery_app/Journey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vx::test {
namespace {

class JourneyTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    char name[] = "/tmp/vx-journey-test-XXXXXX";
    out_ = ::mkdtemp(name);
    const std::string command =
        std::string(VEXALOO_JOURNEY) + " " + out_.string() + " > " + (out_ / "run.txt").string() + " 2>&1";
    status_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(out_, ec);
  }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static inline std::filesystem::path out_;
  static inline int status_ = -1;
};

TEST_F(JourneyTest, EveryJourneyPlaysToItsEndAndKeepsTheFlowRules) {
  ASSERT_EQ(status_, 0) << Read(out_ / "run.txt");
  for (const Journey& j : Journeys()) {
    SCOPED_TRACE(j.name);
    EXPECT_TRUE(std::filesystem::exists(out_ / (j.name + "-contact.png")));
    int pictures = 0;
    for (const auto& e : std::filesystem::directory_iterator(out_ / j.name)) pictures += e.path().extension() == ".png";
    EXPECT_GE(pictures, 5);
  }
  EXPECT_EQ(Read(out_ / "flow-findings.txt"), "");
  // The places the first session must pass through, each with its way back checked there.
  const std::string places = Read(out_ / "FirstSession-places.txt");
  for (const char* place : {"RatingModal", "Map", "Leaderboard", "SettingsModal", "Home"}) {
    EXPECT_NE(places.find(std::string("\t") + place + "\n"), std::string::npos) << place;
  }
}

}  // namespace
}  // namespace vx::test
