#pragma once
#include <string>

namespace vx {

/// Reads the thousands separator of the user's locale (setlocale(LC_NUMERIC, "") then
/// localeconv()); "," when the locale has none. Call once at start-up.
void InitNumberLocale();
/// Overrides the separator (tests; empty restores the locale's).
void SetThousandsSeparator(std::string separator);
/// Digits grouped by three with the separator, no decimals: 1234567 -> "1,234,567".
std::string FormatN0(long long value);

}  // namespace vx
