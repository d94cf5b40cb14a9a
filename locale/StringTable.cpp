#include "locale/StringTable.h"

#include "core/GameContext.h"
#include "platform/log/Log.h"
#include "platform/storage/JsonGuard.h"
#include "platform/storage/ResourceStore.h"

#include <algorithm>
#include <cctype>

namespace vx {
namespace {

// A table is a few hundred short texts; anything far bigger is not ours.
constexpr std::size_t MaxTableBytes = 1024 * 1024;
constexpr int MaxTableDepth = 8;

std::optional<StringTable::Json> ParseDoc(std::string_view name, std::string_view text) {
  std::string error;
  auto doc = ParseBounded(text, MaxTableBytes, MaxTableDepth, &error);
  if (!doc) {
    Log::Warning("[Strings] malformed asset {}.json: {}", name, error);
    return std::nullopt;
  }
  if (!doc->is_object()) {
    Log::Warning("[Strings] malformed asset {}.json: not an object", name);
    return std::nullopt;
  }
  return doc;
}

std::optional<std::string> ReadAsset(std::string_view name) {
  auto text = ResourceStore::Instance().ReadText(std::string(name) + ".json");
  if (!text) Log::Warning("[Strings] missing asset {}.json", name);
  return text;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

/// "pt_BR.UTF-8@euro" -> "pt-br".
std::string Normalised(const std::string& locale) {
  std::string s = locale.substr(0, locale.find_first_of(".@"));
  std::replace(s.begin(), s.end(), '_', '-');
  return Lower(s);
}

}  // namespace

StringTable& StringTable::Current() { return GameContext::Current().slots.Get<StringTable>(); }

const std::vector<std::string>& StringTable::Languages() {
  if (languages_) return *languages_;
  languages_.emplace();
  languages_->push_back(std::string(DefaultLanguage));
  auto text = ReadAsset(LocalesAsset);
  auto doc = text ? ParseDoc(LocalesAsset, *text) : std::nullopt;
  if (!doc) return *languages_;
  auto it = doc->find("locales");
  if (it == doc->end() || !it->is_object()) return *languages_;
  for (const auto& [code, _] : it->items()) {
    if (code != DefaultLanguage) languages_->push_back(code);
  }
  return *languages_;
}

std::string StringTable::Match(const std::string& locale) {
  const std::string wanted = Normalised(locale);
  if (wanted.empty() || wanted == "c" || wanted == "posix") return {};
  const auto& known = Languages();
  for (const std::string& code : known) {
    if (Lower(code) == wanted) return code;
  }
  const std::string language = wanted.substr(0, wanted.find('-'));
  for (const std::string& code : known) {
    if (Lower(code.substr(0, code.find('-'))) == language) return code;
  }
  return {};
}

std::optional<StringTable::Json> StringTable::ReadTable(const std::string& code, std::string_view text, bool* rtl) {
  const std::string name = "Strings/" + code;
  auto doc = ParseDoc(name, text);
  if (!doc) return std::nullopt;
  auto lang = doc->find("lang");
  auto strings = doc->find("strings");
  if (lang == doc->end() || !lang->is_string() || lang->get<std::string>() != code || strings == doc->end() ||
      !strings->is_object()) {
    Log::Warning("[Strings] malformed asset {}.json: not the texts of {}", name, code);
    return std::nullopt;
  }
  if (rtl) {
    auto dir = doc->find("direction");
    *rtl = dir != doc->end() && dir->is_string() && dir->get<std::string>() == "rtl";
  }
  Json out = Json::object();
  for (const auto& [key, value] : strings->items()) {
    if (value.is_string() && !value.get<std::string>().empty()) {
      out[key] = value;
    } else if (value.is_object() && value.contains("other") && value["other"].is_string()) {
      Json forms = Json::object();
      for (const auto& [category, form] : value.items()) {
        if (PluralRules::IsCategory(category) && form.is_string()) forms[category] = form;
      }
      out[key] = std::move(forms);
    }
  }
  return out;
}

bool StringTable::ReadLocales(const std::string& code, std::string_view text) {
  plurals_ = PluralRules();
  numbers_ = NumberFormat();
  auto doc = ParseDoc(LocalesAsset, text);
  if (!doc) return false;
  auto locales = doc->find("locales");
  if (locales == doc->end() || !locales->is_object()) return false;
  auto entry = locales->find(code);
  if (entry == locales->end() || !entry->is_object()) return false;
  const Json& e = *entry;
  if (auto p = e.find("plurals"); p != e.end() && p->is_object()) {
    for (const auto& [category, condition] : p->items()) {
      if (!condition.is_string() || !plurals_.Add(category, condition.get<std::string>())) {
        Log::Warning("[Strings] {}: plural rule '{}' not understood", code, category);
      }
    }
  }
  const auto text_of = [&](const char* key, std::string& into) {
    if (auto it = e.find(key); it != e.end() && it->is_string()) into = it->get<std::string>();
  };
  const auto int_of = [&](const char* key, int& into) {
    if (auto it = e.find(key); it != e.end()) {
      if (auto v = JsonInt32(*it); v && *v >= 0 && *v <= 9) into = *v;
    }
  };
  text_of("group", numbers_.group);
  int_of("primaryGroup", numbers_.primaryGroup);
  int_of("secondaryGroup", numbers_.secondaryGroup);
  int_of("minimumGrouping", numbers_.minimumGrouping);
  std::string digits;
  text_of("digits", digits);
  if (!digits.empty() && !numbers_.SetDigits(digits)) Log::Warning("[Strings] {}: digits not ten characters", code);
  return true;
}

bool StringTable::Parse(const std::string& code, std::string_view english, std::string_view table,
                        std::string_view locales) {
  missingLogged_.clear();
  bool rtl = false;
  auto en = ReadTable(std::string(DefaultLanguage), english, nullptr);
  english_ = en ? std::move(*en) : Json::object();
  table_ = Json::object();
  language_ = std::string(DefaultLanguage);
  rightToLeft_ = false;
  bool ok = en.has_value();
  if (code != DefaultLanguage) {
    auto mine = ReadTable(code, table, &rtl);
    if (mine) {
      table_ = std::move(*mine);
      language_ = code;
      rightToLeft_ = rtl;
    } else {
      ok = false;
    }
  }
  if (!ReadLocales(language_, locales)) {
    Log::Warning("[Strings] no number and plural rules for {}; counting as in English", language_);
    ReadLocales(std::string(DefaultLanguage), locales);
  }
  return ok;
}

std::string StringTable::Use(const std::string& code) {
  const std::string english = ReadAsset("Strings/" + std::string(DefaultLanguage)).value_or("");
  const std::string locales = ReadAsset(LocalesAsset).value_or("");
  std::string table;
  if (!code.empty() && code != DefaultLanguage) {
    if (auto t = ReadAsset("Strings/" + code)) table = std::move(*t);
  }
  const std::string wanted = code.empty() ? std::string(DefaultLanguage) : code;
  Parse(wanted, english, table, locales);
  if (language_ != wanted) Log::Warning("[Strings] no texts in {}; showing English", wanted);
  Log::Info("[Strings] texts in {}", language_);
  return language_;
}

const StringTable::Json* StringTable::Find(std::string_view key) const {
  const std::string k(key);
  if (auto it = table_.find(k); it != table_.end()) return &*it;
  auto it = english_.find(k);
  if (it == english_.end()) return nullptr;
  if (language_ != DefaultLanguage && missingLogged_.insert(k).second) {
    Log::Warning("[Strings] no \"{}\" in {}; showing English", k, language_);
  }
  return &*it;
}

std::string StringTable::Get(std::string_view key, std::initializer_list<StringArg> args) const {
  const Json* text = Find(key);
  if (!text) {
    if (missingLogged_.insert(std::string(key)).second) Log::Warning("[Strings] no text for \"{}\"", key);
    return std::string(key);
  }
  if (text->is_string()) return Fill(text->get<std::string>(), args);
  // A counted text: the form for the first whole number given.
  std::int64_t count = 0;
  for (const StringArg& a : args) {
    if (const auto* n = std::get_if<std::int64_t>(&a.value)) {
      count = *n;
      break;
    }
  }
  const std::string category(plurals_.Category(count));
  auto form = text->find(category);
  if (form == text->end()) form = text->find("other");
  return Fill(form->get<std::string>(), args);
}

std::string StringTable::Fill(const std::string& text, std::initializer_list<StringArg> args) const {
  if (args.size() == 0 || text.find('{') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '{') {
      const auto close = text.find('}', i);
      if (close != std::string::npos) {
        const std::string_view name(text.data() + i + 1, close - i - 1);
        auto a = std::find_if(args.begin(), args.end(), [&](const StringArg& x) { return x.name == name; });
        if (a != args.end()) {
          if (const auto* n = std::get_if<std::int64_t>(&a->value)) {
            out += Number(*n);
          } else {
            out += std::get<std::string>(a->value);
          }
          i = close + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

std::set<std::string> StringTable::Placeholders(const Json& text) {
  std::set<std::string> out;
  const auto scan = [&](const std::string& s) {
    for (std::size_t i = s.find('{'); i != std::string::npos; i = s.find('{', i + 1)) {
      const auto close = s.find('}', i);
      if (close == std::string::npos) break;
      out.insert(s.substr(i + 1, close - i - 1));
    }
  };
  if (text.is_string()) scan(text.get<std::string>());
  if (text.is_object()) {
    for (const auto& [_, form] : text.items()) {
      if (form.is_string()) scan(form.get<std::string>());
    }
  }
  return out;
}

}  // namespace vx
