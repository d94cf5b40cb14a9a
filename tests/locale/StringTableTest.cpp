// The string table: texts by key with placeholders and plural forms, English where the player's
// language lacks a key (one line), the language matched from a system locale.
#include "locale/StringTable.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

constexpr const char* kLocales = R"({"format":1,"locales":{
  "en":{"plurals":{"one":"i = 1 and v = 0"},"group":",","primaryGroup":3,"secondaryGroup":3,"minimumGrouping":1},
  "ru":{"plurals":{"one":"v = 0 and i % 10 = 1 and i % 100 != 11","few":"v = 0 and i % 10 = 2..4 and i % 100 != 12..14",
        "many":"v = 0 and i % 10 = 0 or v = 0 and i % 10 = 5..9 or v = 0 and i % 100 = 11..14"},
        "group":"\u00a0","primaryGroup":3,"secondaryGroup":3,"minimumGrouping":1},
  "ar":{"plurals":{"zero":"n = 0","one":"n = 1"},"group":",","primaryGroup":3,"secondaryGroup":3,"minimumGrouping":1}}})";

constexpr const char* kEnglish = R"({"lang":"en","strings":{
  "level":"LEVEL {n}", "play":"PLAY", "only_english":"HELLO",
  "flags":{"one":"{count} flag","other":"{count} flags"}}})";

constexpr const char* kRussian = R"({"lang":"ru","strings":{
  "level":"УРОВЕНЬ {n}", "play":"ИГРАТЬ",
  "flags":{"one":"{count} флаг","few":"{count} флага","many":"{count} флагов","other":"{count} флага"}}})";

TEST(StringTableTest, FillsPlaceholdersAndPicksThePluralFormOfTheLanguage) {
  StringTable t;
  ASSERT_TRUE(t.Parse("ru", kEnglish, kRussian, kLocales));
  EXPECT_EQ(t.Language(), "ru");
  EXPECT_EQ(t.Get("level", {{"n", 12}}), "УРОВЕНЬ 12");
  EXPECT_EQ(t.Get("level", {{"n", 12000}}), "УРОВЕНЬ 12\u00a0000");
  const std::pair<int, const char*> forms[] = {{1, "1 флаг"}, {3, "3 флага"}, {5, "5 флагов"}, {11, "11 флагов"},
                                               {21, "21 флаг"}, {22, "22 флага"}, {111, "111 флагов"}};
  for (const auto& [n, text] : forms) EXPECT_EQ(t.Get("flags", {{"count", n}}), text) << n;
}

TEST(StringTableTest, AKeyTheLanguageLacksShowsEnglishWithOneLine) {
  LogCapture log;
  StringTable t;
  ASSERT_TRUE(t.Parse("ru", kEnglish, kRussian, kLocales));
  EXPECT_EQ(t.Get("only_english"), "HELLO");
  EXPECT_EQ(t.Get("only_english"), "HELLO");
  EXPECT_EQ(log.Count("no \"only_english\" in ru"), 1);
  EXPECT_EQ(t.Get("nowhere"), "nowhere") << "a key no table has shows as itself";
  EXPECT_TRUE(log.Contains("no text for \"nowhere\""));
}

TEST(StringTableTest, ABrokenTableLeavesEnglishInUse) {
  LogCapture log;
  StringTable t;
  for (const char* broken : {"{", "[]", R"({"lang":"de","strings":{}})", R"({"lang":"ru","strings":[]})"}) {
    EXPECT_FALSE(t.Parse("ru", kEnglish, broken, kLocales)) << broken;
    EXPECT_EQ(t.Language(), "en");
    EXPECT_EQ(t.Get("play"), "PLAY");
    EXPECT_EQ(t.Get("flags", {{"count", 1}}), "1 flag");
  }
}

TEST(StringTableTest, EmptyTextsAndUnknownCategoriesAreIgnored) {
  LogCapture log;
  StringTable t;
  ASSERT_TRUE(t.Parse("ar", kEnglish,
                      R"({"lang":"ar","direction":"rtl","strings":{"play":"","flags":{"zero":"لا أعلام","lots":"x","other":"{count} علم"}}})",
                      kLocales));
  EXPECT_TRUE(t.RightToLeft());
  EXPECT_EQ(t.Get("play"), "PLAY") << "an empty text counts as missing";
  EXPECT_EQ(t.Get("flags", {{"count", 0}}), "لا أعلام");
  EXPECT_EQ(t.Get("flags", {{"count", 1}}), "1 علم") << "a form the table lacks takes its other form";
}

TEST(StringTableTest, PlaceholdersAreTheNamesInBraces) {
  EXPECT_EQ(StringTable::Placeholders("LEVEL {n} of {max}"), (std::set<std::string>{"n", "max"}));
  EXPECT_EQ(StringTable::Placeholders(nlohmann::ordered_json{{"one", "{count} flag"}, {"other", "{count} flags"}}),
            (std::set<std::string>{"count"}));
  EXPECT_TRUE(StringTable::Placeholders("PLAY").empty());
}

}  // namespace
}  // namespace vx
