// The runner every end-to-end test starts the program with: a run that outlives its deadline is
// ended with everything it started, so a hung game never outlives its test.
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <string>

namespace {

/// Whether `pid` still runs (a zombie waiting for its parent does not).
bool Running(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

TEST(ProgramRunTest, AFinishedRunGivesItsStatusAndEverythingItPrinted) {
  const auto r = vx::test::RunProgram("echo out; echo err >&2; exit 3", 30);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.output.find("out"), std::string::npos);
  EXPECT_NE(r.output.find("err"), std::string::npos);
}

TEST(ProgramRunTest, ARunPastItsDeadlineIsEndedWithWhatItStarted) {
  // The background child keeps the output open, as a hung game's helper processes would.
  const auto r = vx::test::RunProgram("sleep 120 & echo child $!; wait", 0.5);
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.status, -1);
  const auto at = r.output.find("child ");
  ASSERT_NE(at, std::string::npos) << r.output;
  EXPECT_FALSE(Running(std::stoi(r.output.substr(at + 6)))) << "the background child was left running";
}

}  // namespace
