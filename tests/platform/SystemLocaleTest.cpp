#include "platform/app/SystemLocale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vx {
namespace {

TEST(SystemLocaleTest, ReadsLanguageThenTheFirstOfLcAllLcMessagesAndLang) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::vector<std::string> locales;
  };
  const Case cases[] = {
      {"LC_ALL alone", {{"LC_ALL", "es_ES"}}, {"es_ES"}},
      {"LC_ALL over LANG", {{"LC_ALL", "es_ES.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, {"es_ES"}},
      {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "fr_CA.UTF-8@euro"}, {"LANG", "en_US"}}, {"fr_CA"}},
      {"LANG last", {{"LANG", "de_DE.UTF-8"}}, {"de_DE"}},
      {"an empty LC_ALL counts as unset", {{"LC_ALL", ""}, {"LANG", "it_IT"}}, {"it_IT"}},
      {"LANGUAGE first, each entry in order",
       {{"LANGUAGE", "pt_BR:pt::fr"}, {"LANG", "en_US.UTF-8"}},
       {"pt_BR", "pt", "fr", "en_US"}},
      {"the C locale names no language", {{"LC_ALL", "C"}, {"LANG", "fr_FR"}}, {}},
      {"nor does POSIX or C.UTF-8", {{"LANGUAGE", "POSIX:C.UTF-8"}}, {}},
      {"a language named twice comes once", {{"LANGUAGE", "es_ES"}, {"LC_ALL", "es_ES.UTF-8"}}, {"es_ES"}},
      {"nothing set", {}, {}},
  };
  for (const auto& c : cases) {
    const auto got = SystemLocale::FromEnvironment([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(got, c.locales) << c.what;
  }
}

}  // namespace
}  // namespace vx
