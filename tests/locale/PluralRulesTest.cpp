// The plural rules and number formats compiled from CLDR: every integer sample CLDR lists for a
// category falls in that category, in every language the game speaks.
#include "locale/NumberFormat.h"
#include "locale/PluralRules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace vx {
namespace {

nlohmann::json Locales() {
  std::ifstream in(std::string(VEXALOO_ASSETS_DIR) + "/Strings/Locales.json");
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(PluralRulesTest, EveryCldrSampleFallsInItsCategoryInEveryLanguage) {
  const auto doc = Locales();
  ASSERT_TRUE(doc.is_object() && doc.contains("locales"));
  ASSERT_GE(doc["locales"].size(), 18u);
  for (const auto& [code, locale] : doc["locales"].items()) {
    PluralRules rules;
    for (const auto& [category, condition] : locale["plurals"].items()) {
      ASSERT_TRUE(rules.Add(category, condition.get<std::string>())) << code << " " << category << ": " << condition;
    }
    int checked = 0;
    for (const auto& [category, samples] : locale["samples"].items()) {
      for (const auto& n : samples) {
        EXPECT_EQ(rules.Category(n.get<std::int64_t>()), category) << code << " " << n;
        ++checked;
      }
    }
    EXPECT_GT(checked, 10) << code << " lists too few samples to tell";
  }
}

TEST(PluralRulesTest, ConditionsOutsideTheSyntaxAreRefused) {
  for (const char* bad : {"", "n =", "x = 1", "n = 1 and", "n % 0 = 1", "n = 3..1", "n = 1 or or n = 2", "n == 1"}) {
    EXPECT_FALSE(PluralRule::Parse(bad)) << bad;
  }
  PluralRules rules;
  EXPECT_FALSE(rules.Add("other", "n = 1")) << "other is what no rule matches";
  EXPECT_FALSE(rules.Add("several", "n = 1"));
  EXPECT_EQ(rules.Category(1), "other");
}

TEST(PluralRulesTest, RulesAreTriedInCldrOrderWhateverOrderTheyCome) {
  PluralRules rules;  // Arabic's "few" and "many" overlap nothing, but "zero" must come before "other"
  ASSERT_TRUE(rules.Add("many", "n % 100 = 11..99"));
  ASSERT_TRUE(rules.Add("zero", "n = 0"));
  EXPECT_EQ(rules.Category(0), "zero");
  EXPECT_EQ(rules.Category(111), "many");
  EXPECT_EQ(rules.Category(100), "other");
  EXPECT_EQ(rules.Category(-11), "many") << "a negative count takes the form of its magnitude";
}

struct NumberCase {
  const char* name;
  NumberFormat format;
  std::int64_t n;
  const char* written;
};

NumberFormat Grouped(const char* group, int primary, int secondary, int minimum) {
  NumberFormat f;
  f.group = group;
  f.primaryGroup = primary;
  f.secondaryGroup = secondary;
  f.minimumGrouping = minimum;
  return f;
}

TEST(NumberFormatTest, WritesWholeNumbersTheLanguagesWay) {
  NumberFormat arabicIndic = Grouped("\xd9\xac", 3, 3, 1);
  ASSERT_TRUE(arabicIndic.SetDigits("\xd9\xa0\xd9\xa1\xd9\xa2\xd9\xa3\xd9\xa4\xd9\xa5\xd9\xa6\xd9\xa7\xd9\xa8\xd9\xa9"));
  const NumberCase cases[] = {
      {"English", Grouped(",", 3, 3, 1), 1234567, "1,234,567"},
      {"EnglishSmall", Grouped(",", 3, 3, 1), 999, "999"},
      {"EnglishNegative", Grouped(",", 3, 3, 1), -1000, "-1,000"},
      {"SpanishFourDigits", Grouped(".", 3, 3, 2), 1000, "1000"},
      {"SpanishFiveDigits", Grouped(".", 3, 3, 2), 10000, "10.000"},
      {"Hindi", Grouped(",", 3, 2, 1), 1234567, "12,34,567"},
      {"Russian", Grouped("\xc2\xa0", 3, 3, 1), 12345, "12\xc2\xa0" "345"},
      {"ArabicIndicDigits", arabicIndic, 1205, "\xd9\xa1\xd9\xac\xd9\xa2\xd9\xa0\xd9\xa5"},
      {"Smallest", Grouped(",", 3, 3, 1), INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(c.format.Format(c.n), c.written) << c.name;
  NumberFormat f;
  EXPECT_FALSE(f.SetDigits("0123")) << "digits are ten characters";
  EXPECT_EQ(f.Format(42), "42");
}

}  // namespace
}  // namespace vx
