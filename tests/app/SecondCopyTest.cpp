// A second copy of the game started on a data folder that a first one holds.
#include "app/GameApp.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/storage/FolderLock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vx {
namespace {

namespace fs = std::filesystem;

TEST(SecondCopy, StopsAtOnceAndSaysSoInAMessageBoxWhenItHasAWindow) {
  char name[] = "/tmp/vx-second-XXXXXX";
  const fs::path folder = ::mkdtemp(name);
  FolderLock first(folder);
  ASSERT_TRUE(first.held());
  std::vector<std::string> shown;
  Application::SetAlertHandler([&](const std::string& title, const std::string& text) { shown.push_back(title + ": " + text); });
  for (const bool headless : {false, true}) {
    SCOPED_TRACE(headless ? "headless" : "window");
    shown.clear();
    std::vector<std::string> args = {"--data-dir", folder.string(), "--fixed-step", "--log-level", "debug"};
    if (headless) args.push_back("--headless");
    std::string error;
    auto options = Options::Parse(args, error);
    ASSERT_TRUE(options) << error;
    LogCapture log;
    {
      GameApp app(std::move(*options));
      EXPECT_FALSE(app.Init());
    }
    EXPECT_EQ(log.Count("Vexaloo is already running on the data folder " + folder.string()), 1);
    EXPECT_EQ(log.Lines().size(), 1u) << "one line, and nothing else done";
    EXPECT_EQ(shown, headless ? std::vector<std::string>{} : std::vector<std::string>{"Vexaloo: Vexaloo is already running."});
  }
  Application::SetAlertHandler({});
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{FolderLock::FileName});
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vx
