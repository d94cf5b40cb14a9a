#pragma once
// Every text the game shows, by key, in the player's language: "Strings/<code>.json" holds a
// "strings" object of key -> text, where a text may name placeholders ("LEVEL {n}") and a
// counted text is an object of CLDR plural categories ({"one": "{count} flag", "other": "{count}
// flags"}) chosen by the first whole-number argument. English is always loaded; a key the
// player's table lacks shows its English text and logs one line. Numbers are written the
// language's way (grouping, digits) from "Strings/Locales.json", compiled from CLDR.
#include "locale/NumberFormat.h"
#include "locale/PluralRules.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx {

/// One placeholder's value: a whole number (written the language's way, and the one that picks a
/// plural form) or a text put in as it is.
struct StringArg {
  std::string_view name;
  std::variant<std::int64_t, std::string> value;
  StringArg(std::string_view n, std::int64_t v) : name(n), value(v) {}
  StringArg(std::string_view n, int v) : name(n), value(static_cast<std::int64_t>(v)) {}
  StringArg(std::string_view n, std::string v) : name(n), value(std::move(v)) {}
  StringArg(std::string_view n, const char* v) : name(n), value(std::string(v)) {}
};

class StringTable {
 public:
  using Json = nlohmann::ordered_json;
  static constexpr std::string_view DefaultLanguage = "en";
  static constexpr std::string_view LocalesAsset = "Strings/Locales";

  /// The installed game context's table.
  static StringTable& Current();

  // ---- Language ----------------------------------------------------------------------------
  /// Matches system locales ("pt_BR.UTF-8", "zh-CN", "fr_CA", a bare "de") against the
  /// languages there are tables for: an exact code first, then the language part alone
  /// ("pt" -> "pt-BR", "zh" -> "zh-Hans"). Empty when none matches.
  std::string Match(const std::string& locale);
  /// The codes there are tables for, English first.
  const std::vector<std::string>& Languages();
  /// Loads English and then `code`'s table (English alone when `code` has none or it cannot be
  /// read, with one line). Returns the language now in use.
  std::string Use(const std::string& code);
  /// As Use, from the given texts instead of the assets (tests, the validator).
  bool Parse(const std::string& code, std::string_view english, std::string_view table, std::string_view locales);
  const std::string& Language() const { return language_; }
  /// Whether the language is written right to left.
  bool RightToLeft() const { return rightToLeft_; }

  // ---- Texts -------------------------------------------------------------------------------
  /// The text of `key` with its placeholders filled; the key itself (and one line) when even
  /// English lacks it.
  std::string Get(std::string_view key, std::initializer_list<StringArg> args = {}) const;
  /// A whole number written the language's way.
  std::string Number(std::int64_t n) const { return numbers_.Format(n); }
  const PluralRules& plurals() const { return plurals_; }

  /// The placeholders a text names ("LEVEL {n}" -> {"n"}), for the validator; every form of a
  /// counted text together.
  static std::set<std::string> Placeholders(const Json& text);

 private:
  bool ReadLocales(const std::string& code, std::string_view text);
  static std::optional<Json> ReadTable(const std::string& code, std::string_view text, bool* rtl);
  std::string Fill(const std::string& text, std::initializer_list<StringArg> args) const;
  const Json* Find(std::string_view key) const;

  std::string language_ = std::string(DefaultLanguage);
  bool rightToLeft_ = false;
  Json english_ = Json::object();
  Json table_ = Json::object();
  PluralRules plurals_;
  NumberFormat numbers_;
  std::optional<std::vector<std::string>> languages_;
  mutable std::set<std::string> missingLogged_;
};

}  // namespace vx
