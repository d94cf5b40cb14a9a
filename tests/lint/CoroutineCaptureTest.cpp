// GCC 12 destroys a lambda twice when it is a temporary inside a co_await expression, so a
// lambda that captures by copy (a shared_ptr, a string, a handle) there corrupts what it holds.
// Such lambdas must be named first: `auto ready = [p] { ... }; co_await WaitUntil(ready);`.
#include "lint/SourceTree.h"
#include "world/TempFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// Split from its lambda so that the examples below are not offenders of the check themselves.
#define AWAIT_CALL "co_await WaitUntil("

/// Captures that copy nothing with a destructor: none, `this`, and references.
bool CapturesByReferenceOnly(const std::string& list) {
  std::stringstream ss(list);
  std::string item;
  while (std::getline(ss, item, ',')) {
    item.erase(0, item.find_first_not_of(" \t\n"));
    item.erase(item.find_last_not_of(" \t\n") + 1);
    if (item.empty() || item == "this" || item.front() == '&') continue;
    return false;
  }
  return true;
}

std::vector<std::string> Offenders(const std::string& text) {
  static const std::regex pattern(R"(co_await\s+[\w:]+\s*\(\s*\[([^\]]*)\])");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
    if (!CapturesByReferenceOnly((*it)[1].str())) out.push_back((*it)[0].str());
  }
  return out;
}

TEST(CoroutineCapture, TheCheckFindsCopyCapturesOnly) {
  EXPECT_EQ(Offenders(AWAIT_CALL "[p] { return *p; });").size(), 1u);
  EXPECT_EQ(Offenders(AWAIT_CALL "[this, s = name] { return s.empty(); });").size(), 1u);
  EXPECT_TRUE(Offenders("co_await WaitUntil([this] { return ready_; });").empty());
  EXPECT_TRUE(Offenders("co_await WaitUntil([&] { return done; });").empty());
  EXPECT_TRUE(Offenders("auto ready = [p] { return *p; };\nco_await WaitUntil(ready);").empty());
}

/// Every offending await under `root`, as "folder/file: text".
std::vector<std::string> OffendersUnder(const std::filesystem::path& root) {
  std::vector<std::string> problems;
  for (const std::string& dir : vx::lint::SourceFolders(root)) {
    vx::lint::ForEachSource(root / dir, [&](const std::filesystem::path& file) {
      for (const auto& o : Offenders(vx::lint::ReadText(file))) {
        problems.push_back(std::filesystem::relative(file, root).string() + ": " + o);
      }
    });
  }
  return problems;
}

TEST(CoroutineCapture, TheCheckFindsEveryFolderOfSourcesButBuildTreesAndPackages) {
  namespace fs = std::filesystem;
  const fs::path root = vx::MakeTempFolder("vx-lint");
  const auto write = [&](const fs::path& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  };
  const std::string bad = AWAIT_CALL "[p] { return *p; });\n";
  write("home/HomeThing.cpp", bad);  // a folder no list names
  write("newfolder/deep/Thing.h", bad);
  write("build-x/CMakeCache.txt", "");
  write("build-x/generated.cpp", bad);
  write(".hidden/Thing.cpp", bad);
  write("tools/node_modules/pkg/thing.h", bad);
  write("notes/Readme.md", bad);
  EXPECT_EQ(vx::lint::SourceFolders(root), (std::vector<std::string>{"home", "newfolder"}));
  EXPECT_EQ(OffendersUnder(root).size(), 2u);
  fs::remove_all(root);
}

TEST(CoroutineCapture, NoSourceAwaitsALambdaThatCapturesByCopy) {
  const std::vector<std::string> problems = OffendersUnder(VEXALOO_SOURCE_DIR);
  EXPECT_TRUE(problems.empty()) << [&] {
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    return all;
  }();
}

}  // namespace
