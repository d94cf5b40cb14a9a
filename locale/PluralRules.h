#pragma once
// A language's cardinal plural rules in CLDR's syntax ("v = 0 and i % 10 = 2..4 and i % 100 !=
// 12..14"), compiled once and evaluated for the whole numbers the game counts (coins, hints, levels,
// flags). For a whole number the operands are n = i = the number and v = w = f = t = c = e = 0.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

/// One category's condition.
class PluralRule {
 public:
  /// Compiles `condition`; nothing when it is not CLDR's plural syntax.
  static std::optional<PluralRule> Parse(std::string_view condition);
  bool Matches(std::int64_t n) const;

 private:
  struct Range {
    std::int64_t from = 0, to = 0;
  };
  struct Relation {
    char operand = 'n';
    std::int64_t modulus = 0;  ///< 0: none
    bool equal = true;         ///< "=" (or "in"), else "!="
    std::vector<Range> ranges;
  };
  /// Or of ands.
  std::vector<std::vector<Relation>> any_;
};

class PluralRules {
 public:
  /// Categories in CLDR's order ("zero", "one", "two", "few", "many"), each with its condition;
  /// "other" is what none matches. False when a condition does not compile or names another
  /// category (the rules then hold only "other").
  bool Add(std::string_view category, std::string_view condition);
  /// The category of `n`: the first whose condition holds, else "other".
  std::string_view Category(std::int64_t n) const;
  /// Whether the language has `category` ("other" always).
  bool Has(std::string_view category) const;

  static bool IsCategory(std::string_view category);

 private:
  std::vector<std::pair<std::string, PluralRule>> rules_;
};

}  // namespace vx
