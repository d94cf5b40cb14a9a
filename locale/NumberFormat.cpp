#include "locale/NumberFormat.h"

#include <algorithm>
#include <cstdlib>

namespace vx {
namespace {

/// The length of the UTF-8 sequence that starts with `lead`; 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

bool NumberFormat::SetDigits(const std::string& ten) {
  std::string parts[10];
  std::size_t at = 0;
  for (int d = 0; d < 10; ++d) {
    if (at >= ten.size()) return false;
    const std::size_t len = SequenceLength(static_cast<unsigned char>(ten[at]));
    if (len == 0 || at + len > ten.size()) return false;
    parts[d] = ten.substr(at, len);
    at += len;
  }
  if (at != ten.size()) return false;
  std::copy(std::begin(parts), std::end(parts), std::begin(digits));
  return true;
}

std::string NumberFormat::Format(std::int64_t n) const {
  // Magnitude as unsigned, so the smallest value has one too.
  const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  std::string plain = std::to_string(magnitude);
  const int length = static_cast<int>(plain.size());
  // Grouping positions, counted from the right.
  std::vector<int> cuts;
  if (primaryGroup > 0 && length >= primaryGroup + std::max(1, minimumGrouping)) {
    int at = primaryGroup;
    const int step = secondaryGroup > 0 ? secondaryGroup : primaryGroup;
    while (at < length) {
      cuts.push_back(at);
      at += step;
    }
  }
  std::string out = n < 0 ? minus : std::string();
  for (int i = 0; i < length; ++i) {
    const int fromRight = length - i;
    if (i > 0 && std::find(cuts.begin(), cuts.end(), fromRight) != cuts.end()) out += group;
    const int d = plain[static_cast<std::size_t>(i)] - '0';
    out += digits[d].empty() ? std::string(1, plain[static_cast<std::size_t>(i)]) : digits[d];
  }
  return out;
}

}  // namespace vx
