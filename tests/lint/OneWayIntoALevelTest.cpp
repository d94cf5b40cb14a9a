// Every screen that starts painting asks the game context (GameContext::PlayRequest), so what
// the main scene plays is decided in one place; no game source enters the main scene itself.
#include "lint/SourceTree.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace vx::lint {
namespace {

TEST(OneWayIntoALevel, OnlyThePlayRequestEntersTheMainScene) {
  const std::filesystem::path root = VEXALOO_SOURCE_DIR;
  const std::set<std::string> notGame = {"tests", "bench", "tools", "platform"};
  static const std::regex enter(R"(EnterScene\s*\(\s*GameScene::Main\b)");
  std::string problems;
  for (const std::string& folder : SourceFolders(root)) {
    if (notGame.count(folder)) continue;
    ForEachSource(root / folder, [&](const std::filesystem::path& file) {
      const std::string name = std::filesystem::relative(file, root).string();
      if (name == "core/GameContext.cpp") return;
      if (std::regex_search(ReadText(file), enter)) problems += name + " enters the main scene itself\n";
    });
  }
  EXPECT_TRUE(problems.empty()) << problems << "ask GameContext::PlayRequest instead";
}

}  // namespace
}  // namespace vx::lint
