#include "levels/FlagCatalogue.h"

#include "core/GameContext.h"
#include "levels/FlagPack.h"
#include "levels/LevelData.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cctype>

namespace vx {
namespace {

constexpr std::string_view Component = "Names";

/// "pt-BR", "fr_CA", "DE" -> "pt", "fr", "de".
std::string LanguagePart(std::string_view locale) {
  const auto cut = locale.find_first_of("_-.@");
  std::string out(locale.substr(0, cut));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string TextOf(const nlohmann::ordered_json& obj, const char* key) {
  auto it = obj.find(key);
  return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

FlagCatalogue& FlagCatalogue::Current() { return GameContext::Current().slots.Get<FlagCatalogue>(); }

std::pair<std::string, std::string> FlagCatalogue::Split(std::string_view assetName) {
  const auto slash = assetName.rfind('/');
  if (slash == std::string_view::npos) return {std::string(), std::string(assetName)};
  return {std::string(assetName.substr(0, slash)), std::string(assetName.substr(slash + 1))};
}

const std::vector<NameLanguage>& FlagCatalogue::Languages() {
  if (languages_) return *languages_;
  languages_.emplace();
  auto doc = JsonReader::LoadAsset(Component, LanguagesAsset);
  if (!doc) return *languages_;
  auto it = doc->find("languages");
  if (it == doc->end() || !it->is_array()) {
    Log::Warning("[Names] malformed asset {}.json: no list of languages", LanguagesAsset);
    return *languages_;
  }
  for (const auto& entry : *it) {
    if (!entry.is_object()) continue;
    NameLanguage l{TextOf(entry, "code"), TextOf(entry, "name"), TextOf(entry, "native")};
    if (!l.code.empty()) languages_->push_back(std::move(l));
  }
  if (auto d = doc->find("dropped"); d != doc->end() && d->is_array()) {
    for (const auto& entry : *d) {
      if (entry.is_object() && !TextOf(entry, "code").empty()) dropped_[TextOf(entry, "code")] = TextOf(entry, "reason");
    }
  }
  return *languages_;
}

std::string FlagCatalogue::ChooseAskedLanguage(std::string_view code) {
  const std::string language = LanguagePart(code);
  const auto& known = Languages();
  const bool offered = std::any_of(known.begin(), known.end(), [&](const NameLanguage& l) { return l.code == language; });
  if (!offered) {
    if (auto d = dropped_.find(language); d != dropped_.end()) {
      Log::Warning("[Names] no names in {}: {}; showing English", code, d->second);
    } else {
      std::string codes;
      for (const auto& l : known) codes += (codes.empty() ? "" : " ") + l.code;
      Log::Warning("[Names] unknown language {}; names come in {}; showing English", code, codes);
    }
  }
  return ChooseLanguage({std::string(code)});
}

std::string FlagCatalogue::ChooseLanguage(const std::vector<std::string>& preferred) {
  const auto& known = Languages();
  std::string chosen(DefaultLanguage);
  for (const std::string& locale : preferred) {
    const std::string code = LanguagePart(locale);
    if (code.empty()) continue;
    const bool offered = std::any_of(known.begin(), known.end(), [&](const NameLanguage& l) { return l.code == code; });
    if (!offered) continue;
    chosen = code;
    break;
  }
  names_.clear();
  language_ = std::string(DefaultLanguage);
  if (chosen != DefaultLanguage) {
    const std::string asset = "Names/" + chosen;
    auto doc = JsonReader::LoadAsset(Component, asset);
    if (doc && ReadNames(chosen, *doc)) {
      language_ = chosen;
    } else {
      Log::Warning("[Names] no names in {}; showing English", chosen);
    }
  }
  Log::Info("[Names] level names in {}", language_);
  return language_;
}

bool FlagCatalogue::ParseNames(std::string_view code, std::string_view text) {
  auto doc = JsonReader::ParseAsset(Component, "Names/" + std::string(code), text);
  names_.clear();
  language_ = std::string(DefaultLanguage);
  if (!doc || !ReadNames(code, *doc)) return false;
  language_ = std::string(code);
  return true;
}

bool FlagCatalogue::ReadNames(std::string_view code, const Json& doc) {
  auto it = doc.find("names");
  if (TextOf(doc, "lang") != code || it == doc.end() || !it->is_object()) {
    Log::Warning("[Names] malformed asset Names/{}.json: not the names of {}", code, code);
    return false;
  }
  for (const auto& [folder, levels] : it->items()) {
    if (!levels.is_object()) continue;
    auto& into = names_[folder];
    for (const auto& [asset, name] : levels.items()) {
      if (name.is_string() && !name.get<std::string>().empty()) into[asset] = name.get<std::string>();
    }
  }
  return true;
}

std::string FlagCatalogue::Name(std::string_view assetName, std::string_view english) const {
  if (names_.empty()) return std::string(english);
  const auto [folder, asset] = Split(assetName);
  auto f = names_.find(folder);
  if (f == names_.end()) return std::string(english);
  auto n = f->second.find(asset);
  return n == f->second.end() ? std::string(english) : n->second;
}

std::string FlagCatalogue::Name(const LevelData& level) const { return Name(level.assetName, level.Name); }

void FlagCatalogue::LoadFacts() {
  if (facts_) return;
  facts_.emplace();
  if (auto doc = JsonReader::LoadAsset("Facts", FactsAsset)) ReadFacts(*doc);
}

bool FlagCatalogue::ParseFacts(std::string_view text) {
  facts_.emplace();
  missingLogged_.clear();
  auto doc = JsonReader::ParseAsset("Facts", FactsAsset, text);
  return doc && ReadFacts(*doc);
}

bool FlagCatalogue::ReadFacts(const Json& doc) {
  auto it = doc.find("levels");
  if (it == doc.end() || !it->is_object()) {
    Log::Warning("[Facts] malformed asset {}.json: no levels", FactsAsset);
    return false;
  }
  for (const auto& [folder, levels] : it->items()) {
    if (!levels.is_object()) continue;
    auto& into = (*facts_)[folder];
    for (const auto& [asset, e] : levels.items()) {
      if (!e.is_object()) continue;
      FlagFacts f;
      f.code = TextOf(e, "code");
      f.capital = TextOf(e, "capital");
      f.continent = TextOf(e, "continent");
      f.currency = TextOf(e, "currency");
      f.type = TextOf(e, "type");
      f.country = TextOf(e, "country");
      f.flag = TextOf(e, "flag");
      if (auto l = e.find("languages"); l != e.end() && l->is_array()) {
        for (const auto& lang : *l) {
          if (lang.is_string()) f.languages.push_back(lang.get<std::string>());
        }
      }
      into[asset] = std::move(f);
    }
  }
  return true;
}

const FlagFacts* FlagCatalogue::Facts(std::string_view assetName) {
  LoadFacts();
  const auto [folder, asset] = Split(assetName);
  if (auto f = facts_->find(folder); f != facts_->end()) {
    if (auto e = f->second.find(asset); e != f->second.end()) return &e->second;
  }
  if (!missingLogged_[std::string(assetName)]) {
    missingLogged_[std::string(assetName)] = true;
    Log::Warning("[Facts] no facts for {}", assetName);
  }
  return nullptr;
}

std::string FlagCatalogue::CountryName(std::string_view code, std::string_view fallback) {
  if (names_.empty() || code.empty()) return std::string(fallback);
  LoadFacts();
  auto f = facts_->find(std::string_view("Levels"));
  if (f == facts_->end()) return std::string(fallback);
  for (const auto& [asset, facts] : f->second) {
    if (facts.code == code) return Name("Levels/" + asset, fallback);
  }
  return std::string(fallback);
}

std::string FlagCatalogue::PackTitle(const FlagPack& pack) {
  if (names_.empty() || pack.levels.list.empty()) return pack.title;
  const FlagFacts* first = Facts(pack.levels.AssetName(0));
  if (!first) return pack.title;
  // A state's code is its country's and its own: "US-CA".
  const std::string country = first->code.substr(0, first->code.find('-'));
  return CountryName(country, pack.title);
}

}  // namespace vx
