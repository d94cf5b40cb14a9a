#include "platform/storage/JsonGuard.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(JsonGuard, ParseBoundedAcceptsOrNamesTheReason) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;  // nullptr: accepted
  };
  const Case cases[] = {
      {"object", R"({"a":[1,{"b":null}]})", nullptr},
      {"exactly at the depth limit", Nested(4), nullptr},
      {"one level too deep", Nested(5), "nested deeper than 4"},
      {"hostile depth", Nested(100000), "nested deeper than 4"},
      // Brackets and escaped quotes inside strings are text, not nesting.
      {"brackets in strings", R"(["[[[[[\"{{{{{", "\\"])", nullptr},
      {"too large", "[" + std::string(300000, ' ') + "]", "too large"},
      {"empty", "", "empty"},
      {"blank", " \n\t", "empty"},
      {"truncated object", R"({"a":[1,2)", "truncated"},
      {"truncated string", R"({"a":"x)", "truncated"},
      {"not JSON", "hello", "not valid JSON"},
      {"trailing garbage", "{} {}", "not valid JSON"},
      {"stray closer", "]]]]]]", "not valid JSON"},
      {"bad UTF-8", "[\"\xff\xfe\"]", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto doc = vx::ParseBounded(c.text, 300000, 4, &error);
    if (!c.reason) {
      EXPECT_TRUE(doc.has_value()) << error;
    } else {
      EXPECT_FALSE(doc.has_value());
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
}

TEST(JsonGuard, IntegerReadersRefuseOtherTypesAndRanges) {
  using J = nlohmann::ordered_json;
  EXPECT_EQ(vx::JsonInt32(J(7)), 7);
  EXPECT_EQ(vx::JsonInt32(J(-2147483648LL)), std::numeric_limits<int>::min());
  EXPECT_EQ(vx::JsonInt32(J(2147483648LL)), std::nullopt);
  EXPECT_EQ(vx::JsonInt32(J(3.0)), std::nullopt);
  EXPECT_EQ(vx::JsonInt32(J("3")), std::nullopt);
  EXPECT_EQ(vx::JsonInt32(J(true)), std::nullopt);
  EXPECT_EQ(vx::JsonInt64(J(9223372036854775807LL)), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(vx::JsonInt64(J(18446744073709551615ULL)), std::nullopt);
  EXPECT_EQ(vx::JsonInt64(J(nullptr)), std::nullopt);
}
