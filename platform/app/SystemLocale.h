#pragma once
// The languages a desktop player's environment asks for, in the order the C library's message
// catalogues read them: every entry of LANGUAGE (a colon-separated list), then the first of
// LC_ALL, LC_MESSAGES and LANG that is set, since each of those overrides the ones after it.
#include <functional>
#include <string>
#include <vector>

namespace vx {

class SystemLocale {
 public:
  using Getenv = std::function<const char*(const char*)>;
  /// "fr_CA", "pt", ... most wanted first, each without its encoding or modifier
  /// ("es_ES.UTF-8@euro" -> "es_ES"); "C" and "POSIX" name no language and are left out.
  static std::vector<std::string> FromEnvironment(const Getenv& getenv);
  /// The same from this process's environment.
  static std::vector<std::string> FromEnvironment();
};

}  // namespace vx
