#include <gtest/gtest.h>

#include "platform/log/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Tests capture lines through LogCapture; keep the console quiet unless asked.
  vx::LogLevel level = vx::LogLevel::Warning;
  if (const char* env = std::getenv("VEXALOO_TEST_LOG")) vx::Log::ParseLevel(env, level);
  vx::Log::SetLevel(vx::LogLevel::Debug);
  vx::Log::SetConsoleLevel(level);
  return RUN_ALL_TESTS();
}
