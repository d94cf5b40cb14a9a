// The asset readers take a shipped file's text with one value changed and either read it or
// refuse it with one warning; a value they used to take and mangle is now refused.
#include "levels/LevelData.h"
#include "platform/log/Log.h"
#include "platform/storage/ResourceStore.h"
#include "skins/SkinData.h"

#include <gtest/gtest.h>

#include <utility>
#include <string>

namespace vx {
namespace {

std::string Asset(const std::string& name) {
  ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
  auto text = ResourceStore::Instance().ReadText(name + ".json");
  EXPECT_TRUE(text) << name;
  return text.value_or("");
}

// `text` with the first `from` replaced by `to`.
std::string With(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(AssetReaders, ValuesOutOfTheirTypesRangeAreRefused) {
  const std::string level = Asset("Levels/Level_100");
  const std::string skin = Asset("Skins/Skin_1");
  auto readsLevel = [](const std::string& text) { return LevelData::Parse("Levels/Level_100", text) != nullptr; };
  auto readsSkin = [](const std::string& text) { return SkinData::Parse("Skins/Skin_1", text) != nullptr; };
  struct Case {
    const char* name;
    bool read;
    const char* warning;  // the one warning of a refusal
  };
  LogCapture log;
  const std::pair<Case, bool> cases[] = {
      {{"shipped level", true, ""}, readsLevel(level)},
      {{"region index past 32 bits", false, "correctOrder holds a non-integer"},
       readsLevel(With(level, "\"correctOrder\": [\n  0", "\"correctOrder\": [\n  4294967296"))},
      {{"shipped skin", true, ""}, readsSkin(skin)},
      {{"frame rate past the float range", false, "fps and pixelsPerUnit must be positive"},
       readsSkin(With(skin, "\"fps\": 6", "\"fps\": 1e39"))},
  };
  for (const auto& [c, read] : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read, c.read);
    if (!c.read) {
      EXPECT_EQ(log.Count(c.warning), 1);
    }
  }
  EXPECT_EQ(log.Unexpected({}).size(), 2u);
}

}  // namespace
}  // namespace vx
