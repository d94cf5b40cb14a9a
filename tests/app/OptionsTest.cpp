#include "app/Options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vx {
namespace {

TEST(OptionsTest, ParsesEveryOption) {
  std::string error;
  auto o = Options::Parse({"--data-dir", "/tmp/d", "--settings", "s.json", "--headless", "--fixed-step",
                           "--frames", "10", "--seconds", "2.5", "--log-level", "debug", "--window",
                           "300x400", "--exit-on-scene", "Home", "--autoplay", "3", "--lang", "pt-BR", "--safe-area",
                           "141,0,102,0"},
                          error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->settingsFile, "s.json");
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->fixedStep);
  EXPECT_EQ(*o->frames, 10);
  EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
  EXPECT_EQ(o->logLevel, LogLevel::Debug);
  EXPECT_EQ(o->windowWidth, 300);
  EXPECT_EQ(o->windowHeight, 400);
  EXPECT_EQ(o->exitOnScene, "Home");
  EXPECT_EQ(*o->autoplay, 3);
  EXPECT_EQ(o->lang, "pt-BR");
  EXPECT_EQ(o->safeArea, (Insets{141, 0, 102, 0}));
}

TEST(OptionsTest, RejectsBadInputWithAClearReason) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "whole number"},
      {{"--frames", "-1"}, "whole number"},
      {{"--seconds", "x"}, "non-negative number"},
      {{"--seconds", "inf"}, "non-negative number"},
      {{"--seconds", "0x10"}, "non-negative number"},
      {{"--seconds", " 5"}, "non-negative number"},
      {{"--seconds", "-0.5"}, "non-negative number"},
      {{"--data-dir", "--headless"}, "--data-dir needs a value"},
      {{"--seconds", "--frames", "3"}, "--seconds needs a value"},
      {{"--exit-on-scene", "--fixed-step"}, "--exit-on-scene needs a value"},
      {{"--window", "100"}, "WIDTHxHEIGHT"},
      {{"--monkey", "many"}, "--monkey needs a whole number"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--monkey-frame-limit", "0"}, "positive number"},
      {{"--log-level", "loud"}, "unknown log level"},
      {{"--lang"}, "--lang needs a value"},
      {{"--lang", "f"}, "--lang needs a language code"},
      {{"--lang", "french"}, "--lang needs a language code"},
      {{"--lang", "fr-"}, "--lang needs a language code"},
      {{"--lang", "../fr"}, "--lang needs a language code"},
      {{"--safe-area", "10,0,10"}, "TOP,RIGHT,BOTTOM,LEFT"},
      {{"--safe-area", "10,0,-1,0"}, "TOP,RIGHT,BOTTOM,LEFT"},
      {{"--safe-area", "10,0,10,0,5"}, "TOP,RIGHT,BOTTOM,LEFT"},
      {{"--bogus"}, "unknown option --bogus"},
  };
  for (const auto& [args, reason] : cases) {
    std::string error;
    EXPECT_FALSE(Options::Parse(args, error));
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

TEST(OptionsTest, TheMonkeyRunsHeadlessOnTheFixedStep) {
  std::string error;
  auto o = Options::Parse({"--monkey", "20000", "--seed", "18446744073709551615", "--monkey-frame-limit", "900"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(*o->monkey, 20000);
  EXPECT_EQ(o->seed, 18446744073709551615u);
  EXPECT_DOUBLE_EQ(o->monkeyFrameLimitMs, 900);
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->fixedStep);
}

TEST(OptionsTest, DataAndStateFoldersFollowXdgAndIgnoreARelativePath) {
  struct Case {
    const char* data;   // XDG_DATA_HOME, null: unset
    const char* state;  // XDG_STATE_HOME
    const char* dataDir;
    const char* stateDir;
  };
  const Case cases[] = {
      {"/tmp/xdg", "/tmp/st", "/tmp/xdg/vexaloo", "/tmp/st/vexaloo"},
      {nullptr, nullptr, "/home/p/.local/share/vexaloo", "/home/p/.local/state/vexaloo"},
      {"rel/data", "./state", "/home/p/.local/share/vexaloo", "/home/p/.local/state/vexaloo"},
      {"", "", "/home/p/.local/share/vexaloo", "/home/p/.local/state/vexaloo"},
  };
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  setenv("HOME", "/home/p", 1);
  for (const auto& c : cases) {
    c.data ? setenv("XDG_DATA_HOME", c.data, 1) : unsetenv("XDG_DATA_HOME");
    c.state ? setenv("XDG_STATE_HOME", c.state, 1) : unsetenv("XDG_STATE_HOME");
    std::string error;
    auto o = Options::Parse({}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, c.dataDir) << (c.data ? c.data : "unset");
    EXPECT_EQ(o->stateDir, c.stateDir) << (c.state ? c.state : "unset");
  }
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_STATE_HOME");
  setenv("HOME", savedHome.c_str(), 1);
}

TEST(OptionsTest, AGivenDataFolderKeepsTheLogsUnlessAStateFolderIsGiven) {
  std::string error;
  auto o = Options::Parse({"--data-dir", "/tmp/d"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->stateDir, "/tmp/d");
  o = Options::Parse({"--data-dir", "/tmp/d", "--state-dir", "/tmp/s"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->stateDir, "/tmp/s");
}

TEST(OptionsTest, TheConsoleShowsWarningsUnlessToldOtherwise) {
  std::string error;
  EXPECT_EQ(Options::Parse({}, error)->logLevel, LogLevel::Warning);
  EXPECT_EQ(Options::Parse({"--log-level", "info"}, error)->logLevel, LogLevel::Info);
}

}  // namespace
}  // namespace vx
