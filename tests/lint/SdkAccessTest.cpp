// The device services are installed in one place, platform/sdk/SdkSetup, which the program calls
// at start-up; the game reaches them through their interfaces only. No game source includes one
// of our implementations (or the installer, but for the program's owner in app/), so none can
// install one or downcast to it.
#include "lint/SourceTree.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace vx::lint {
namespace {

TEST(SdkAccess, GameCodeSeesOnlyTheServicesInterfaces) {
  const std::filesystem::path root = VEXALOO_SOURCE_DIR;
  const std::set<std::string> notGame = {"tests", "bench", "tools", "platform"};
  static const std::regex implementation(
      R"rx(#\s*include\s*"platform/sdk/(\w+/)*(Simulated\w*|ScheduledNotifications|LocalRemoteConfig|LocalCloudFileStore|EventLog\w*)\.h")rx");
  static const std::regex installer(R"rx(#\s*include\s*"platform/sdk/SdkSetup\.h")rx");
  std::string problems;
  for (const std::string& folder : SourceFolders(root)) {
    if (notGame.count(folder)) continue;
    ForEachSource(root / folder, [&](const std::filesystem::path& file) {
      const std::string name = std::filesystem::relative(file, root).string();
      const std::string text = ReadText(file);
      if (std::regex_search(text, implementation)) problems += name + " includes a service's implementation\n";
      if (folder != "app" && std::regex_search(text, installer)) problems += name + " installs services\n";
    });
  }
  EXPECT_TRUE(problems.empty()) << problems;
}

}  // namespace
}  // namespace vx::lint
