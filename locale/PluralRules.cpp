#include "locale/PluralRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>

namespace vx {
namespace {

constexpr std::array<std::string_view, 6> kCategories = {"zero", "one", "two", "few", "many", "other"};

/// A cursor over a condition's words and symbols, spaces skipped.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Done() {
    Skip();
    return at_ >= text_.size();
  }
  /// Takes `word` when it comes next (a keyword must end there).
  bool Take(std::string_view word) {
    Skip();
    if (text_.substr(at_, word.size()) != word) return false;
    const std::size_t end = at_ + word.size();
    if (std::isalpha(static_cast<unsigned char>(word.back())) && end < text_.size() &&
        std::isalpha(static_cast<unsigned char>(text_[end]))) {
      return false;
    }
    at_ = end;
    return true;
  }
  std::optional<std::int64_t> Number() {
    Skip();
    std::int64_t v = 0;
    const char* first = text_.data() + at_;
    const auto [ptr, ec] = std::from_chars(first, text_.data() + text_.size(), v);
    if (ec != std::errc() || ptr == first || v < 0) return std::nullopt;
    at_ += static_cast<std::size_t>(ptr - first);
    return v;
  }
  std::optional<char> Operand() {
    Skip();
    if (at_ >= text_.size()) return std::nullopt;
    const char c = text_[at_];
    if (std::string_view("niwvftce").find(c) == std::string_view::npos) return std::nullopt;
    if (at_ + 1 < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_ + 1]))) return std::nullopt;
    ++at_;
    return c;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<PluralRule> PluralRule::Parse(std::string_view condition) {
  PluralRule rule;
  Scanner s(condition);
  if (s.Done()) return std::nullopt;
  std::vector<Relation> all;
  for (;;) {
    Relation r;
    const auto operand = s.Operand();
    if (!operand) return std::nullopt;
    r.operand = *operand;
    if (s.Take("%") || s.Take("mod")) {
      const auto m = s.Number();
      if (!m || *m == 0) return std::nullopt;
      r.modulus = *m;
    }
    if (s.Take("!=")) {
      r.equal = false;
    } else if (s.Take("=") || s.Take("in")) {
      r.equal = true;
    } else if (s.Take("not") && s.Take("in")) {
      r.equal = false;
    } else {
      return std::nullopt;
    }
    do {
      const auto from = s.Number();
      if (!from) return std::nullopt;
      Range range{*from, *from};
      if (s.Take("..")) {
        const auto to = s.Number();
        if (!to || *to < *from) return std::nullopt;
        range.to = *to;
      }
      r.ranges.push_back(range);
    } while (s.Take(","));
    all.push_back(std::move(r));
    if (s.Take("and")) continue;
    rule.any_.push_back(std::move(all));
    all.clear();
    if (s.Take("or")) continue;
    break;
  }
  if (!s.Done()) return std::nullopt;
  return rule;
}

bool PluralRule::Matches(std::int64_t n) const {
  const std::int64_t whole = n < 0 ? (n == std::numeric_limits<std::int64_t>::min() ? 0 : -n) : n;
  for (const auto& all : any_) {
    const bool holds = std::all_of(all.begin(), all.end(), [&](const Relation& r) {
      std::int64_t v = (r.operand == 'n' || r.operand == 'i') ? whole : 0;
      if (r.modulus) v %= r.modulus;
      const bool inRanges = std::any_of(r.ranges.begin(), r.ranges.end(),
                                        [&](const Range& range) { return v >= range.from && v <= range.to; });
      return inRanges == r.equal;
    });
    if (holds) return true;
  }
  return false;
}

bool PluralRules::IsCategory(std::string_view category) {
  return std::find(kCategories.begin(), kCategories.end(), category) != kCategories.end();
}

bool PluralRules::Add(std::string_view category, std::string_view condition) {
  if (category == "other" || !IsCategory(category)) return false;
  auto rule = PluralRule::Parse(condition);
  if (!rule) return false;
  rules_.emplace_back(std::string(category), std::move(*rule));
  // Evaluated in CLDR's order of categories whatever order the data lists them in.
  std::stable_sort(rules_.begin(), rules_.end(), [](const auto& a, const auto& b) {
    return std::find(kCategories.begin(), kCategories.end(), a.first) <
           std::find(kCategories.begin(), kCategories.end(), b.first);
  });
  return true;
}

std::string_view PluralRules::Category(std::int64_t n) const {
  for (const auto& [category, rule] : rules_) {
    if (rule.Matches(n)) return category;
  }
  return "other";
}

bool PluralRules::Has(std::string_view category) const {
  if (category == "other") return true;
  return std::any_of(rules_.begin(), rules_.end(), [&](const auto& r) { return r.first == category; });
}

}  // namespace vx
