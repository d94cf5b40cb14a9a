#pragma once
// Whole numbers written the way a language writes them: its grouping symbol, group sizes (Hindi
// groups "12,34,567"), the number of digits below which it does not group (Spanish writes "1000" but
// "10.000"), and the digits of its numbering system.
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

struct NumberFormat {
  std::string group = ",";
  std::string minus = "-";
  int primaryGroup = 3;    ///< 0: never grouped
  int secondaryGroup = 3;
  int minimumGrouping = 1;  ///< group only numbers with at least this many digits above the first group
  /// The ten digits, 0 to 9, each one UTF-8 character; empty means ASCII.
  std::string digits[10];

  /// "12,345" in English, "12.345" in German, "12 345" in Russian.
  std::string Format(std::int64_t n) const;
  /// Takes the digits from a UTF-8 string of exactly ten characters; false (and ASCII kept) when
  /// it is not one.
  bool SetDigits(const std::string& ten);
};

}  // namespace vx
