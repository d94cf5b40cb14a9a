#pragma once
// Dotted numeric versions ("1.10.2") compared component by component; missing trailing
// components count as 0, so "1.9" and "1.9.0" are the same version.
#include <optional>
#include <string_view>
#include <vector>

namespace vx {

class AppVersion {
 public:
  /// The components, or nothing when `text` is not digits separated by single dots.
  static std::optional<std::vector<long>> Parse(std::string_view text);
  /// Negative, 0 or positive as `a` is lower than, equal to or higher than `b`.
  static int Compare(const std::vector<long>& a, const std::vector<long>& b);
};

}  // namespace vx
