// Names the game writes out of the process (stored preference keys, analytics event names) and
// the number of main levels are spelt in one place each: core/PrefKeys.h,
// services/AnalyticsEvents.h and core/Tour.h. A literal beside them drifts the day one changes.
#include "lint/SourceTree.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace vx::lint {
namespace {

struct Rule {
  const char* what;
  std::regex pattern;
  const char* home;  // the one file allowed to spell it
};

TEST(OneSpelling, KeysEventNamesAndTheLevelCountAreWrittenOnce) {
  const std::filesystem::path root = VEXALOO_SOURCE_DIR;
  const std::set<std::string> notGame = {"tests", "bench", "tools", "platform"};
  const Rule rules[] = {
      {"a preference key", std::regex(R"(Prefs::\w+\(\s*")"), "core/PrefKeys.h"},
      {"an analytics event name", std::regex(R"(\bLog(Ad|Custom)?Event\(\s*")"), "services/AnalyticsEvents.h"},
      {"the number of main levels", std::regex(R"(=\s*205\b)"), "core/Tour.h"},
  };
  std::string problems;
  for (const std::string& folder : SourceFolders(root)) {
    if (notGame.count(folder)) continue;
    ForEachSource(root / folder, [&](const std::filesystem::path& file) {
      const std::string name = std::filesystem::relative(file, root).string();
      const std::string text = ReadText(file);
      for (const Rule& r : rules) {
        if (name != r.home && std::regex_search(text, r.pattern)) {
          problems += name + " spells " + r.what + " that " + r.home + " holds\n";
        }
      }
    });
  }
  EXPECT_TRUE(problems.empty()) << problems;
}

}  // namespace
}  // namespace vx::lint
