#pragma once
// What the game knows about each flag besides how to paint it: the facts card's lines and the
// level's name in the player's language, both looked up by the level's asset name
// ("Levels/Level_250", "FlagPacks/us/Levels/Level_6"). Read from "Facts" and "Names/<lang>" on
// first use; a missing or malformed file logs one line and leaves the English names and no card.
// One catalogue per game context.
#include "levels/JsonReader.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct FlagPack;
struct LevelData;

/// One flag's facts, English texts; empty fields are ones the data does not have.
struct FlagFacts {
  std::string code;       ///< ISO 3166-1 alpha-2, or ISO 3166-2 for a state or province
  std::string capital;
  std::string continent;  ///< main levels
  std::vector<std::string> languages;
  std::string currency;
  std::string type;       ///< pack levels: "State", "Province" or "Territory"
  std::string country;    ///< pack levels: the country the pack belongs to
  std::string flag;       ///< a short line about the flag
};

/// A language the names are there for.
struct NameLanguage {
  std::string code;    ///< ISO 639-1
  std::string name;    ///< in English
  std::string native;  ///< in the language itself
};

class FlagCatalogue {
 public:
  static constexpr std::string_view DefaultLanguage = "en";
  static constexpr std::string_view FactsAsset = "Facts";
  static constexpr std::string_view LanguagesAsset = "Names/Languages";

  /// The installed game context's catalogue.
  static FlagCatalogue& Current();

  // ---- Language ----------------------------------------------------------------------------
  /// The languages there are names for, English first; empty when the index cannot be read.
  const std::vector<NameLanguage>& Languages();
  /// The first of `preferred` (system locales such as "fr_CA", "pt-BR", or a bare "de") that
  /// has names, matched on the part before '_' or '-', case aside; English when none has.
  /// Loads that language's names and logs the choice. Returns the language now in use.
  std::string ChooseLanguage(const std::vector<std::string>& preferred);
  /// The language a player asked for by name (--lang): chosen as above, with a warning that
  /// says why when it cannot be had (a code no language has, or one the font cannot draw).
  std::string ChooseAskedLanguage(std::string_view code);
  /// The language the names are shown in.
  const std::string& Language() const { return language_; }

  // ---- Names -------------------------------------------------------------------------------
  /// The level's name in the player's language, else `english` (the level's own Name).
  std::string Name(std::string_view assetName, std::string_view english) const;
  std::string Name(const LevelData& level) const;

  // ---- Facts -------------------------------------------------------------------------------
  /// The level's facts, or null when the data has none (logged once per level).
  const FlagFacts* Facts(std::string_view assetName);
  /// The name, in the player's language, of the main-list country whose code is `code`
  /// ("US" -> "États-Unis d'Amérique"); `fallback` when no level of the main list has it.
  std::string CountryName(std::string_view code, std::string_view fallback);
  /// A pack's title as its cards show it: the name of the pack's country in the player's
  /// language, else the pack's own title.
  std::string PackTitle(const FlagPack& pack);

  // ---- Reading (tests hand in their own texts) ---------------------------------------------
  /// Replaces the facts with those of `text` (the Facts file's format); false when unreadable.
  bool ParseFacts(std::string_view text);
  /// Replaces the names with those of `text` (a Names/<lang> file) for language `code`.
  bool ParseNames(std::string_view code, std::string_view text);

 private:
  using Json = JsonReader::Json;
  void LoadFacts();
  bool ReadFacts(const Json& doc);
  bool ReadNames(std::string_view code, const Json& doc);
  static std::pair<std::string, std::string> Split(std::string_view assetName);

  std::string language_{DefaultLanguage};
  std::optional<std::vector<NameLanguage>> languages_;
  /// Languages left out of the content, by code, with the reason.
  std::map<std::string, std::string, std::less<>> dropped_;
  /// names_["Levels"]["Level_392"] = "Japon"
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> names_;
  std::optional<std::map<std::string, std::map<std::string, FlagFacts, std::less<>>, std::less<>>> facts_;
  std::map<std::string, bool, std::less<>> missingLogged_;
};

}  // namespace vx
