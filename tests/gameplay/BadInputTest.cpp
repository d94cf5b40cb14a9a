// Content that cannot be played sends the player home with a reason in the log, never a crash.
#include "GameplayFixture.h"

namespace vx::test {
namespace {

class BadInputTest : public GameplayFixture {
 protected:
  void EnterLevel(int level) {
    GameObject::Destroy(LevelService::Instance()->gameObject());  // a new start: the list is read again
    Frames(1);
    Prefs::SetInt("ProgressionFixed", 1);
    SetLevel(level);
    log_.Clear();
    EnterMain();
    Frames(1);
  }
};

TEST_F(BadInputTest, AMissingLevelOrAShortListSendsThePlayerHome) {
  ScratchAssets assets(dataFolder());
  assets.Write("LevelList_short.json",
               R"({"hintTutorial": false, "list": ["Level_250", "Level_99999", "Level_276", "Level_380"]})");
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.LevelsPath = "short"; });
  struct Case {
    int level;
    const char* why;
  };
  const Case cases[] = {
      {2, "Levels/Level_99999 cannot be played"},  // the level itself is missing
      {1, "Levels/Level_99999 cannot be played"},  // the level after it is
      {4, "level index 4 is past the end of a list of 4"},  // no level after the last
      {9, "level index 8 is past the end of a list of 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EnterLevel(c.level);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_TRUE(log_.Contains(c.why));
  }
  EnterLevel(3);  // a level with a playable next one
  EXPECT_EQ(ActiveScene(), "Main");
  EXPECT_EQ(Controller()->levelData->Name, "Germany");
}

TEST_F(BadInputTest, AMalformedLevelFileIsReportedByName) {
  ScratchAssets assets(dataFolder());
  const std::string france = ReadFile(std::filesystem::path(VEXALOO_ASSETS_DIR) / "Levels/Level_250.json");
  auto replace = [&](std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  assets.Write("LevelList_broken.json", R"({"hintTutorial": false, "folderPath": "Broken",
      "list": ["Level_1", "Level_2"]})");
  assets.Write("Broken/Level_2.json", france);
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.LevelsPath = "broken"; });
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"not JSON", "{\"Name\": \"Cut"},
      {"not an object", "[1, 2]"},
      {"a field of the wrong type", replace(france, "\"Name\": \"France\"", "\"Name\": 250")},
      {"a colour that is no colour", replace(france, "\"002395\"", "\"blue\"")},
      {"fewer colours than regions", replace(france, "\"correctOrder\": [\n  0,\n  1,\n  2\n ]",
                                             "\"correctOrder\": [0, 1]")},
      {"an index outside the colours", replace(france, "\"correctOrder\": [\n  0,\n  1,\n  2\n ]",
                                               "\"correctOrder\": [0, 1, 9]")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    assets.Write("Broken/Level_1.json", c.text);
    ResourceStore::Instance().ClearCache();
    EnterLevel(1);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_TRUE(log_.Contains("Broken/Level_1")) << "the log names the file";
  }
  // A picture missing from a good definition costs the picture, not the level.
  assets.Write("Broken/Level_1.json", replace(france, "Levels/Level_250/area_1", "Broken/none"));
  ResourceStore::Instance().ClearCache();
  EnterLevel(1);
  ASSERT_EQ(ActiveScene(), "Main");
  EXPECT_TRUE(log_.Contains("[FlagFactory] missing picture Broken/none"));
  PaintFlag();
  EXPECT_EQ(GameManager::GameData().CurrentLevel(), 2);
}

}  // namespace
}  // namespace vx::test
