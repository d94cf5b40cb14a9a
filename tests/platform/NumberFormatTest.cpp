#include "platform/ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>

namespace vx {
namespace {

TEST(NumberFormatTest, GroupsDigitsByThree) {
  SetThousandsSeparator(",");
  const std::pair<long long, const char*> cases[] = {
      {0, "0"},           {7, "7"},
      {999, "999"},       {1000, "1,000"},
      {12345, "12,345"},  {1234567, "1,234,567"},
      {-1234, "-1,234"},  {-999, "-999"},
      {LLONG_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& [value, want] : cases) EXPECT_EQ(FormatN0(value), want) << value;
  SetThousandsSeparator("\xC2\xA0");  // a no-break space, as some locales use
  EXPECT_EQ(FormatN0(1234567), "1\xC2\xA0" "234\xC2\xA0" "567");
  SetThousandsSeparator("");
}

TEST(NumberFormatTest, LocaleSeparatorWithoutLeakingTheLocale) {
  InitNumberLocale();
  const std::string s = FormatN0(1000);
  EXPECT_EQ(s.size() >= 5, true) << s;  // some separator is always used
  // Parsing elsewhere still sees the "C" decimal point.
  EXPECT_DOUBLE_EQ(std::stod("1.5"), 1.5);
}

}  // namespace
}  // namespace vx
