// The flag catalogue: the player's language chosen from the system's locales or --lang, names
// and facts looked up by level asset name, and every bad file met with English names and no card.
#include "core/GameContext.h"
#include "levels/FlagCatalogue.h"
#include "levels/FlagPack.h"
#include "platform/log/Log.h"
#include "platform/storage/ResourceStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

class FlagCatalogueTest : public testing::Test {
 protected:
  void SetUp() override { ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR); }

  GameContext context_;
  GameContext::Scope scope_{context_};
  FlagCatalogue& catalogue_ = FlagCatalogue::Current();
  LogCapture log_;
};

TEST_F(FlagCatalogueTest, TheFirstOfferedLocaleChoosesTheNames) {
  struct Case {
    std::vector<std::string> preferred;
    std::string language;
    std::string japan;  // Levels/Level_392
  };
  const Case cases[] = {
      {{"fr_CA"}, "fr", "Japon"},
      {{"es-MX", "fr"}, "es", "Japón"},
      {{"pt-BR"}, "pt", "Japão"},
      {{"DE"}, "de", "Japan"},
      {{"xx", "it"}, "it", "Giappone"},
      {{"en_US", "fr"}, "en", "Japan"},  // English asked first stays English
      {{"ru", "zh"}, "en", "Japan"},     // languages the font cannot draw
      {{"C", ""}, "en", "Japan"},
      {{}, "en", "Japan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(catalogue_.ChooseLanguage(c.preferred), c.language) << testing::PrintToString(c.preferred);
    EXPECT_EQ(catalogue_.Language(), c.language);
    EXPECT_EQ(catalogue_.Name("Levels/Level_392", "Japan"), c.japan) << c.language;
  }
  EXPECT_TRUE(log_.Contains("[Names] level names in fr"));
}

TEST_F(FlagCatalogueTest, ALanguageAskedForByNameSaysWhyItCannotBeHad) {
  struct Case {
    std::string asked;
    std::string language;
    std::string warning;  // empty: none
  };
  const Case cases[] = {
      {"fr", "fr", ""},
      {"pt-BR", "pt", ""},
      {"xx", "en", "[Names] unknown language xx; names come in en "},
      {"qq_QQ", "en", "unknown language qq_QQ"},
      {"ru", "en", "[Names] no names in ru: the font cannot draw U+"},
  };
  for (const Case& c : cases) {
    log_.Clear();
    EXPECT_EQ(catalogue_.ChooseAskedLanguage(c.asked), c.language) << c.asked;
    if (c.warning.empty()) {
      EXPECT_TRUE(log_.Unexpected({}).empty()) << c.asked;
    } else {
      EXPECT_TRUE(log_.Contains(c.warning)) << c.asked;
      EXPECT_EQ(log_.Unexpected({c.warning}).size(), 0u) << c.asked;
    }
  }
}

TEST_F(FlagCatalogueTest, NamesOfPacksAndLevelsWithoutATranslation) {
  ASSERT_EQ(catalogue_.ChooseLanguage({"fr"}), "fr");
  EXPECT_EQ(catalogue_.Name("FlagPacks/ca/Levels/Level_24", "Quebec"), "Québec");
  EXPECT_EQ(catalogue_.Name("Levels/Level_99999", "Nowhere"), "Nowhere");
  EXPECT_EQ(catalogue_.Name("NoFolder", "Plain"), "Plain");
  // A pack's country is named as the main list's level of the same code.
  EXPECT_EQ(catalogue_.CountryName("US", "USA"), "États-Unis d'Amérique");
  EXPECT_EQ(catalogue_.CountryName("ZZ", "Zed"), "Zed");
  FlagPack pack;
  pack.title = "USA";
  pack.levels.folderPath = "FlagPacks/us/Levels";
  pack.levels.list = {"Level_6"};
  EXPECT_EQ(catalogue_.PackTitle(pack), "États-Unis d'Amérique");
  catalogue_.ChooseLanguage({});
  EXPECT_EQ(catalogue_.CountryName("US", "USA"), "USA");
  EXPECT_EQ(catalogue_.PackTitle(pack), "USA");
}

TEST_F(FlagCatalogueTest, FactsOfMainAndPackLevels) {
  const FlagFacts* japan = catalogue_.Facts("Levels/Level_392");
  ASSERT_TRUE(japan);
  EXPECT_EQ(japan->code, "JP");
  EXPECT_EQ(japan->capital, "Tokyo");
  EXPECT_EQ(japan->continent, "Asia");
  EXPECT_EQ(japan->languages, std::vector<std::string>{"Japanese"});
  EXPECT_FALSE(japan->currency.empty());
  const FlagFacts* california = catalogue_.Facts("FlagPacks/us/Levels/Level_6");
  ASSERT_TRUE(california);
  EXPECT_EQ(california->capital, "Sacramento");
  EXPECT_EQ(california->type, "State");
  EXPECT_EQ(california->country, "United States");

  EXPECT_EQ(catalogue_.Facts("Levels/Level_99999"), nullptr);
  EXPECT_EQ(catalogue_.Facts("Levels/Level_99999"), nullptr);
  EXPECT_EQ(log_.Count("[Facts] no facts for Levels/Level_99999"), 1);
}

TEST_F(FlagCatalogueTest, ABadNamesFileLeavesTheEnglishNames) {
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  const std::vector<std::string> bad = {
      "",
      "not json",
      "[1, 2]",
      deep,
      R"({"lang": "de", "names": {"Levels": {"Level_392": "Japan"}}})",  // another language's
      R"({"lang": "fr", "names": ["Japon"]})",
      R"({"lang": "fr"})",
  };
  for (const std::string& text : bad) {
    EXPECT_FALSE(catalogue_.ParseNames("fr", text)) << text;
    EXPECT_EQ(catalogue_.Language(), "en");
    EXPECT_EQ(catalogue_.Name("Levels/Level_392", "Japan"), "Japan");
  }
  // Entries of the wrong type are skipped, the rest taken.
  ASSERT_TRUE(catalogue_.ParseNames(
      "fr", R"({"lang": "fr", "names": {"Levels": {"Level_392": "Japon", "Level_250": 7, "Level_1": ""}, "X": 3}})"));
  EXPECT_EQ(catalogue_.Name("Levels/Level_392", "Japan"), "Japon");
  EXPECT_EQ(catalogue_.Name("Levels/Level_250", "France"), "France");
  EXPECT_EQ(catalogue_.Name("Levels/Level_1", "One"), "One");
}

TEST_F(FlagCatalogueTest, ABadFactsFileShowsNoCard) {
  for (const std::string text : {"", "{", R"({"levels": []})", R"({"format": 1})"}) {
    EXPECT_FALSE(catalogue_.ParseFacts(text)) << text;
    EXPECT_EQ(catalogue_.Facts("Levels/Level_392"), nullptr);
  }
  ASSERT_TRUE(catalogue_.ParseFacts(
      R"({"levels": {"Levels": {"Level_392": {"code": "JP", "capital": 5, "languages": ["Japanese", 3]},
                                "Level_250": "France"}}})"));
  const FlagFacts* japan = catalogue_.Facts("Levels/Level_392");
  ASSERT_TRUE(japan);
  EXPECT_EQ(japan->code, "JP");
  EXPECT_EQ(japan->capital, "");
  EXPECT_EQ(japan->languages, std::vector<std::string>{"Japanese"});
  EXPECT_EQ(catalogue_.Facts("Levels/Level_250"), nullptr);
}

TEST_F(FlagCatalogueTest, EachContextHasItsOwnCatalogue) {
  catalogue_.ChooseLanguage({"fr"});
  GameContext other;
  GameContext::Scope scope(other);
  EXPECT_EQ(FlagCatalogue::Current().Language(), "en");
  EXPECT_EQ(FlagCatalogue::Current().Name("Levels/Level_392", "Japan"), "Japan");
}

}  // namespace
}  // namespace vx
