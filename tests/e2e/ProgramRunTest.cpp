// The runner every end-to-end test starts the program with: a run that outlives its deadline is
// ended with everything it started, so a hung game never outlives its test.
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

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
  // A deadline long enough for a loaded machine to start the shell and print the child's pid.
  const auto r = vx::test::RunProgram("sleep 120 & echo child $!; wait", 3);
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.status, -1);
  const auto at = r.output.find("child ");
  ASSERT_NE(at, std::string::npos) << r.output;
  // SIGKILL is sent; the child is gone a moment later.
  const int child = std::stoi(r.output.substr(at + 6));
  for (int i = 0; i < 250 && Running(child); ++i) ::usleep(20000);
  EXPECT_FALSE(Running(child)) << "the background child was left running";
}

}  // namespace
