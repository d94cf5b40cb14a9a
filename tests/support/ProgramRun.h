#pragma once
// Starts a program for an end-to-end test and collects what it prints, with a deadline: a run
// that outlives it is ended (its whole process group), so a hung game never outlives its test.
#include <string>

namespace vx::test {

struct ProgramResult {
  int status = -1;        ///< exit status; -1 when it did not exit normally
  bool timedOut = false;  ///< ended by the deadline
  std::string output;     ///< standard output and error, interleaved
};

/// Runs `command` through /bin/sh in a process group of its own; after `deadlineSeconds` the
/// group is sent SIGTERM, and SIGKILL two seconds later.
ProgramResult RunProgram(const std::string& command, double deadlineSeconds = 240);

/// The game program built beside the tests.
std::string GameBinary();

}  // namespace vx::test
