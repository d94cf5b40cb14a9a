// Holds the flag facts (Facts.json) and the level names in other languages (Names/) against the
// shipped level lists and packs: every level has each fact and a name in every language, or is
// listed under the file's gaps with a reason, and every name is one the bundled font draws.
#include "levels/FlagPack.h"
#include "levels/JsonReader.h"
#include "levels/LevelData.h"
#include "levels/Levels.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Font.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vx {
namespace {

using Json = JsonReader::Json;

// Languages the game must offer besides English; the compiler may add more.
const std::vector<std::string> RequiredLanguages = {"es", "fr", "de", "it", "pt",
                                                    "nl", "pl", "tr", "sv", "id"};
const std::set<std::string> Continents = {"Africa",  "Antarctica", "Asia",         "Europe",
                                          "Oceania", "North America", "South America"};
const std::set<std::string> SubdivisionTypes = {"State", "Province", "Territory"};
const std::vector<std::string> FontWeights = {"Fonts/Quicksand-Regular", "Fonts/Quicksand-Medium",
                                              "Fonts/Quicksand-Bold"};
// The files are loaded whole on a phone: one language's names, the facts once.
constexpr std::uintmax_t MaxFactsBytes = 64 * 1024;
constexpr std::uintmax_t MaxNamesBytes = 16 * 1024;

/// One level list as the game plays it: the main list or a pack.
struct PlayList {
  std::string folder;
  std::string packId;  ///< empty for the main list
  std::vector<std::string> assets;
};

std::vector<PlayList> ShippedLists() {
  std::vector<PlayList> out;
  if (auto main = Levels::Load("LevelList")) out.push_back({main->folderPath, "", main->list});
  for (const auto& pack : FlagPack::LoadAll()) {
    out.push_back({pack->levels.folderPath, pack->id, pack->levels.list});
  }
  return out;
}

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

bool NonEmptyString(const Json* v) { return v && v->is_string() && !v->get<std::string>().empty(); }

const Json* Find(const Json& obj, const std::string& key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

/// The entry of one level in a {"<folderPath>": {"<asset>": value}} map.
const Json* LevelEntry(const Json& doc, const char* section, const std::string& folder,
                       const std::string& asset) {
  const Json* s = Find(doc, section);
  const Json* f = s ? Find(*s, folder) : nullptr;
  return f ? Find(*f, asset) : nullptr;
}

/// Decodes UTF-8; a malformed sequence yields U+FFFD, which no check accepts.
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

class FactsContent : public testing::Test {
 protected:
  void SetUp() override {
    ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
    lists_ = ShippedLists();
    ASSERT_GE(lists_.size(), 3u) << "the main list and two packs";
  }

  static std::vector<std::string> LanguageCodes() {
    std::vector<std::string> out;
    auto index = JsonReader::LoadAsset("Names", "Names/Languages");
    if (!index) return out;
    if (const Json* langs = Find(*index, "languages"); langs && langs->is_array()) {
      for (const auto& l : *langs) {
        if (const Json* c = Find(l, "code"); NonEmptyString(c)) out.push_back(c->get<std::string>());
      }
    }
    return out;
  }

  std::vector<PlayList> lists_;
};

TEST_F(FactsContent, EveryLevelHasItsFactsOrAGapWithAReason) {
  auto facts = JsonReader::LoadAsset("Facts", "Facts");
  ASSERT_TRUE(facts);
  std::set<std::pair<std::string, std::string>> gaps;  // (level, field)
  std::vector<std::string> problems;
  if (const Json* g = Find(*facts, "gaps"); g && g->is_array()) {
    for (const auto& e : *g) {
      if (!NonEmptyString(Find(e, "level")) || !NonEmptyString(Find(e, "field")) ||
          !NonEmptyString(Find(e, "reason"))) {
        problems.push_back("gap without level, field or reason: " + e.dump());
        continue;
      }
      gaps.insert({e["level"].get<std::string>(), e["field"].get<std::string>()});
    }
  } else {
    problems.push_back("no gaps list");
  }
  std::set<std::pair<std::string, std::string>> gapsUsed;
  for (const auto& list : lists_) {
    const bool pack = !list.packId.empty();
    const std::vector<std::string> wanted = pack ? std::vector<std::string>{"capital", "type", "country"}
                                                 : std::vector<std::string>{"capital", "continent", "languages", "currency"};
    for (const auto& asset : list.assets) {
      const std::string level = list.folder + "/" + asset;
      const Json* e = LevelEntry(*facts, "levels", list.folder, asset);
      if (!e || !e->is_object()) {
        problems.push_back(level + ": no facts");
        continue;
      }
      const Json* code = Find(*e, "code");
      const std::string prefix = pack ? list.packId + "-" : "";
      if (!NonEmptyString(code) || code->get<std::string>().size() != prefix.size() + 2 ||
          strncasecmp(code->get<std::string>().c_str(), prefix.c_str(), prefix.size()) != 0) {
        problems.push_back(level + ": code is not an ISO 3166 code of its list");
      }
      for (const auto& field : wanted) {
        const Json* v = Find(*e, field);
        if (!v) {
          if (gaps.count({level, field})) {
            gapsUsed.insert({level, field});
          } else {
            problems.push_back(level + ": no " + field + " and no gap saying why");
          }
          continue;
        }
        bool ok = NonEmptyString(v);
        if (field == "languages") {
          ok = v->is_array() && !v->empty();
          for (const auto& l : (v->is_array() ? *v : Json::array())) ok = ok && NonEmptyString(&l);
        } else if (field == "continent") {
          ok = ok && Continents.count(v->get<std::string>());
        } else if (field == "type") {
          ok = ok && SubdivisionTypes.count(v->get<std::string>());
        }
        if (!ok) problems.push_back(level + ": bad " + field + " " + v->dump());
      }
    }
  }
  for (const auto& g : gaps) {
    if (!gapsUsed.count(g)) problems.push_back(g.first + ": gap for " + g.second + ", which it has or is no level");
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << Join(problems);
}

TEST_F(FactsContent, FactsBelongToTheirLevels) {
  // Spot checks across the key mappings: ISO numeric codes, US FIPS codes (both ends of the
  // alphabetical lists the US capitals are matched from) and Canada's province codes.
  struct Case {
    const char* level;
    const char* code;
    const char* field;
    const char* value;
  };
  const Case cases[] = {
      {"Levels/Level_250", "FR", "capital", "Paris"},
      {"Levels/Level_250", "FR", "currency", "Euro"},
      {"Levels/Level_392", "JP", "continent", "Asia"},
      {"Levels/Level_76", "BR", "continent", "South America"},
      {"Levels/Level_36", "AU", "capital", "Canberra"},
      {"FlagPacks/us/Levels/Level_1", "US-AL", "capital", "Montgomery"},
      {"FlagPacks/us/Levels/Level_6", "US-CA", "capital", "Sacramento"},
      {"FlagPacks/us/Levels/Level_56", "US-WY", "capital", "Cheyenne"},
      {"FlagPacks/us/Levels/Level_6", "US-CA", "country", "United States"},
      {"FlagPacks/ca/Levels/Level_24", "CA-QC", "capital", "Quebec City"},
      {"FlagPacks/ca/Levels/Level_60", "CA-YT", "type", "Territory"},
      {"FlagPacks/ca/Levels/Level_62", "CA-NU", "capital", "Iqaluit"},
  };
  auto facts = JsonReader::LoadAsset("Facts", "Facts");
  ASSERT_TRUE(facts);
  for (const auto& c : cases) {
    const std::string level = c.level;
    const auto slash = level.rfind('/');
    const Json* e = LevelEntry(*facts, "levels", level.substr(0, slash), level.substr(slash + 1));
    ASSERT_TRUE(e) << level;
    EXPECT_EQ(e->value("code", ""), c.code) << level;
    EXPECT_EQ(e->value(c.field, ""), c.value) << level << " " << c.field;
  }
}

TEST_F(FactsContent, LanguagesAreTheOnesSpokenThere) {
  // The country dataset once wrote Papiamento as "pa", which is Punjabi.
  struct Case {
    const char* level;
    const char* first;     ///< the most spoken
    const char* includes;  ///< or empty
    const char* excludes;  ///< or empty
  };
  const Case cases[] = {
      {"Levels/Level_250", "French", "", ""},
      {"Levels/Level_533", "Dutch", "Papiamento", "Panjabi / Punjabi"},
      {"Levels/Level_531", "Dutch", "", "Panjabi / Punjabi"},
      {"Levels/Level_608", "English", "Filipino", ""},
      {"Levels/Level_756", "German", "Italian", ""},
  };
  auto facts = JsonReader::LoadAsset("Facts", "Facts");
  ASSERT_TRUE(facts);
  for (const auto& c : cases) {
    const std::string level = c.level;
    const auto slash = level.rfind('/');
    const Json* e = LevelEntry(*facts, "levels", level.substr(0, slash), level.substr(slash + 1));
    ASSERT_TRUE(e && e->contains("languages") && (*e)["languages"].is_array()) << level;
    std::vector<std::string> langs;
    for (const auto& l : (*e)["languages"]) langs.push_back(l.is_string() ? l.get<std::string>() : "");
    ASSERT_FALSE(langs.empty()) << level;
    EXPECT_EQ(langs.front(), c.first) << level;
    const auto has = [&](const char* l) { return std::find(langs.begin(), langs.end(), l) != langs.end(); };
    if (*c.includes) {
      EXPECT_TRUE(has(c.includes)) << level << " lacks " << c.includes;
    }
    if (*c.excludes) {
      EXPECT_FALSE(has(c.excludes)) << level << " has " << c.excludes;
    }
  }
}

TEST_F(FactsContent, EveryLevelHasANameInEachLanguageOrAGap) {
  const auto codes = LanguageCodes();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), "en") << "English comes first and is the default";
  for (const auto& want : RequiredLanguages) {
    EXPECT_NE(std::find(codes.begin(), codes.end(), want), codes.end()) << want;
  }
  std::vector<std::string> problems;
  for (const auto& lang : codes) {
    if (lang == "en") continue;  // the levels' own names
    auto doc = JsonReader::LoadAsset("Names", "Names/" + lang);
    if (!doc) {
      problems.push_back(lang + ": does not load");
      continue;
    }
    if (doc->value("lang", "") != lang) problems.push_back(lang + ": file names another language");
    std::set<std::string> gapped;
    if (const Json* g = Find(*doc, "gaps"); g && g->is_object()) {
      for (const auto& [reason, levels] : g->items()) {
        if (reason.empty() || !levels.is_array()) problems.push_back(lang + ": gap without a reason");
        for (const auto& l : levels) gapped.insert(l.is_string() ? l.get<std::string>() : "");
      }
    } else {
      problems.push_back(lang + ": no gaps map");
    }
    std::size_t named = 0;
    for (const auto& list : lists_) {
      std::map<std::string, std::string> seen;  // name -> level, within one list
      for (const auto& asset : list.assets) {
        const std::string level = list.folder + "/" + asset;
        const Json* n = LevelEntry(*doc, "names", list.folder, asset);
        const bool gap = gapped.erase(level) > 0;
        if (n && gap) problems.push_back(lang + ": " + level + " both named and in gaps");
        if (!n && !gap) problems.push_back(lang + ": " + level + " has no name and no gap");
        if (!n) continue;
        ++named;
        if (!NonEmptyString(n)) {
          problems.push_back(lang + ": " + level + " has an empty name");
          continue;
        }
        const auto name = n->get<std::string>();
        if (name.front() == ' ' || name.back() == ' ') problems.push_back(lang + ": " + level + " is padded");
        auto [it, fresh] = seen.emplace(name, level);
        if (!fresh) problems.push_back(lang + ": " + level + " and " + it->second + " are both " + name);
      }
    }
    for (const auto& g : gapped) problems.push_back(lang + ": gap for " + g + ", which is no level");
    std::size_t entries = 0;
    if (const Json* s = Find(*doc, "names"); s && s->is_object()) {
      for (const auto& [folder, m] : s->items()) entries += m.is_object() ? m.size() : 0;
    }
    if (entries != named) problems.push_back(lang + ": names levels that are not shipped");
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << Join(problems);
}

TEST_F(FactsContent, NamesAreTheLanguagesOwn) {
  struct Case {
    const char* lang;
    const char* level;
    const char* name;
  };
  const Case cases[] = {
      {"fr", "Levels/Level_392", "Japon"},
      {"es", "Levels/Level_392", "Japón"},
      {"de", "Levels/Level_276", "Deutschland"},
      {"it", "Levels/Level_380", "Italia"},
      {"pt", "Levels/Level_76", "Brasil"},
      {"nl", "Levels/Level_528", "Nederland"},
      {"pl", "Levels/Level_616", "Polska"},
      {"sv", "Levels/Level_752", "Sverige"},
      {"id", "Levels/Level_360", "Indonesia"},
      {"tr", "Levels/Level_840", "Amerika"},
      {"de", "Levels/Level_826", "Großbritannien"},
      {"ca", "Levels/Level_222", "El Salvador"},  // the dataset writes "Salvador, El"
      {"fr", "FlagPacks/ca/Levels/Level_24", "Québec"},
      {"fr", "FlagPacks/ca/Levels/Level_59", "Colombie-Britannique"},
      {"es", "FlagPacks/us/Levels/Level_36", "Nueva York"},
  };
  for (const auto& c : cases) {
    auto doc = JsonReader::LoadAsset("Names", std::string("Names/") + c.lang);
    ASSERT_TRUE(doc) << c.lang;
    const std::string level = c.level;
    const auto slash = level.rfind('/');
    const Json* n = LevelEntry(*doc, "names", level.substr(0, slash), level.substr(slash + 1));
    ASSERT_TRUE(n && n->is_string()) << c.lang << " " << level;
    EXPECT_EQ(n->get<std::string>(), c.name) << c.lang << " " << level;
  }
}

TEST_F(FactsContent, NoStateOrProvinceIsCalledByAnotherCountrysName) {
  // A translation slip in the subdivision names once called Iowa "Norveška" (Norway) in Slovene;
  // such a name keeps the English one. Georgia, the state and the country, share a name in
  // English already, so a shared translation is fine.
  std::map<std::string, std::string> english;  // level -> English name
  for (const auto& list : lists_) {
    for (const auto& asset : list.assets) {
      const std::string level = list.folder + "/" + asset;
      if (auto data = LevelData::Load(level)) english[level] = data->Name;
    }
  }
  std::vector<std::string> problems;
  for (const auto& lang : LanguageCodes()) {
    if (lang == "en") continue;
    auto doc = JsonReader::LoadAsset("Names", "Names/" + lang);
    if (!doc) continue;
    std::map<std::string, std::string> countryNamed;  // translated name -> English country name
    for (const auto& asset : lists_.front().assets) {
      const std::string level = lists_.front().folder + "/" + asset;
      if (const Json* n = LevelEntry(*doc, "names", lists_.front().folder, asset); n && n->is_string()) {
        countryNamed[n->get<std::string>()] = english[level];
      }
    }
    for (std::size_t i = 1; i < lists_.size(); ++i) {
      for (const auto& asset : lists_[i].assets) {
        const std::string level = lists_[i].folder + "/" + asset;
        const Json* n = LevelEntry(*doc, "names", lists_[i].folder, asset);
        if (!n || !n->is_string()) continue;
        auto it = countryNamed.find(n->get<std::string>());
        if (it != countryNamed.end() && it->second != english[level]) {
          problems.push_back(lang + ": " + english[level] + " is called " + it->first + ", like " + it->second);
        }
      }
    }
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(FactsContent, EveryNameIsDrawnByTheBundledFont) {
  std::vector<TTF_Font*> faces;
  for (const auto& w : FontWeights) {
    auto font = ResourceStore::Instance().Load<Font>(w);
    ASSERT_TRUE(font) << w;
    faces.push_back(font->Handle(32, false));
    ASSERT_TRUE(faces.back()) << w;
  }
  auto index = JsonReader::LoadAsset("Names", "Names/Languages");
  ASSERT_TRUE(index);
  std::vector<std::string> texts;  // every language's own name, then every level name
  const Json langs = index->value("languages", Json::array());
  for (const auto& l : langs) texts.push_back(l.value("native", ""));
  for (const auto& lang : LanguageCodes()) {
    if (lang == "en") continue;
    auto doc = JsonReader::LoadAsset("Names", "Names/" + lang);
    if (!doc) continue;
    const Json names = doc->value("names", Json::object());
    for (const auto& [folder, m] : names.items()) {
      for (const auto& [asset, n] : m.items()) texts.push_back(n.is_string() ? n.get<std::string>() : "");
    }
  }
  std::set<std::string> problems;
  for (const auto& t : texts) {
    if (t.empty()) problems.insert("an empty name");
    for (char32_t cp : CodePoints(t)) {
      for (std::size_t i = 0; i < faces.size(); ++i) {
        if (!TTF_GlyphIsProvided32(faces[i], static_cast<Uint32>(cp))) {
          char hex[16];
          std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
          problems.insert(FontWeights[i] + " cannot draw " + hex + " of " + t);
        }
      }
    }
  }
  EXPECT_TRUE(problems.empty()) << Join({problems.begin(), problems.end()});
}

TEST_F(FactsContent, FilesStaySmall) {
  const std::filesystem::path root = VEXALOO_ASSETS_DIR;
  EXPECT_LE(std::filesystem::file_size(root / "Facts.json"), MaxFactsBytes);
  for (const auto& e : std::filesystem::directory_iterator(root / "Names")) {
    EXPECT_LE(e.file_size(), MaxNamesBytes) << e.path().filename();
  }
}

}  // namespace
}  // namespace vx
