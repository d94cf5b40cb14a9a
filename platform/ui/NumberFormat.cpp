#include "platform/ui/NumberFormat.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace vx {
namespace {
std::string& LocaleSeparator() {
  static std::string sep = ",";
  return sep;
}
std::string& OverrideSeparator() {
  static std::string sep;
  return sep;
}
}  // namespace

void InitNumberLocale() {
  // Read the user's separator, then go back to "C": number parsing elsewhere (JSON, stod)
  // must not start reading "1,5" because of the player's locale.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = previous ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "")) {
    const std::lconv* lc = std::localeconv();
    LocaleSeparator() = (lc && lc->thousands_sep && *lc->thousands_sep) ? lc->thousands_sep : ",";
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

void SetThousandsSeparator(std::string separator) { OverrideSeparator() = std::move(separator); }

std::string FormatN0(long long value) {
  const std::string& sep = OverrideSeparator().empty() ? LocaleSeparator() : OverrideSeparator();
  // Work on the magnitude as unsigned so the smallest long long is fine too.
  unsigned long long mag = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                     : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(mag);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 * sep.size() + 1);
  if (value < 0) out.push_back('-');
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += sep;
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace vx
