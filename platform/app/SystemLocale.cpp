#include "platform/app/SystemLocale.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace vx {

namespace {

/// The language and territory of a locale name; empty for the C locale and for blanks.
std::string LanguageOf(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  return std::string(locale);
}

void AddOnce(std::vector<std::string>& out, std::string locale) {
  if (!locale.empty() && std::find(out.begin(), out.end(), locale) == out.end()) out.push_back(std::move(locale));
}

}  // namespace

std::vector<std::string> SystemLocale::FromEnvironment(const Getenv& getenv) {
  std::vector<std::string> out;
  if (const char* list = getenv("LANGUAGE"); list && *list) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      AddOnce(out, LanguageOf(rest.substr(0, colon)));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = getenv(name); value && *value) {
      AddOnce(out, LanguageOf(value));
      break;
    }
  }
  return out;
}

std::vector<std::string> SystemLocale::FromEnvironment() {
  return FromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace vx
