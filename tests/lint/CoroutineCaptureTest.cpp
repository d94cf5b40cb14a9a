// GCC 12 destroys a lambda twice when it is a temporary inside a co_await expression, so a
// lambda that captures by copy (a shared_ptr, a string, a handle) there corrupts what it holds.
// Such lambdas must be named first: `auto ready = [p] { ... }; co_await WaitUntil(ready);`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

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
  EXPECT_EQ(Offenders("co_await WaitUntil([p] { return *p; });").size(), 1u);
  EXPECT_EQ(Offenders("co_await WaitUntil([this, s = name] { return s.empty(); });").size(), 1u);
  EXPECT_TRUE(Offenders("co_await WaitUntil([this] { return ready_; });").empty());
  EXPECT_TRUE(Offenders("co_await WaitUntil([&] { return done; });").empty());
  EXPECT_TRUE(Offenders("auto ready = [p] { return *p; };\nco_await WaitUntil(ready);").empty());
}

TEST(CoroutineCapture, NoSourceAwaitsALambdaThatCapturesByCopy) {
  const std::filesystem::path root = VEXALOO_SOURCE_DIR;
  std::vector<std::string> problems;
  for (const char* dir : {"platform", "core", "levels", "gameplay", "rewards", "ui", "map", "skins", "ads",
                          "services", "social", "startup", "app"}) {
    if (!std::filesystem::exists(root / dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      for (const auto& o : Offenders(text.str())) {
        problems.push_back(std::filesystem::relative(entry.path(), root).string() + ": " + o);
      }
    }
  }
  EXPECT_TRUE(problems.empty()) << [&] {
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    return all;
  }();
}

}  // namespace
