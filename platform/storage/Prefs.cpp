#include "platform/storage/Prefs.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonGuard.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vx {

namespace {

using Value = std::variant<int, float, std::string>;
using Store = std::map<std::string, Value, std::less<>>;

constexpr std::size_t kMaxFileBytes = 4u << 20;
constexpr int kMaxDepth = 32;

struct State {
  Store values;
  std::filesystem::path file;
  bool open = false;
  // The file on disk could not be read nor moved aside: never write over it.
  bool frozen = false;
  bool warnedMemoryOnly = false;
};

State& S() {
  static State state;
  return state;
}

using Ranges = std::map<std::string, std::pair<int, int>, std::less<>>;
Ranges& IntRanges() {
  static Ranges ranges;
  return ranges;
}

bool InRange(std::string_view key, int value) {
  const Ranges& ranges = IntRanges();
  auto it = ranges.find(key);
  return it == ranges.end() || (value >= it->second.first && value <= it->second.second);
}

// The shortest decimal that reads back as the same float, so the file shows 0.1, not
// 0.100000001490116.
double FloatForJson(float value) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

std::string Serialize(const Store& values) {
  nlohmann::ordered_json doc = {{"int", nlohmann::ordered_json::object()},
                                {"float", nlohmann::ordered_json::object()},
                                {"string", nlohmann::ordered_json::object()}};
  for (const auto& [key, value] : values) {
    if (auto* i = std::get_if<int>(&value)) {
      doc["int"][key] = *i;
    } else if (auto* f = std::get_if<float>(&value)) {
      doc["float"][key] = FloatForJson(*f);
    } else {
      doc["string"][key] = std::get<std::string>(value);
    }
  }
  return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Fills `out` from the file's text; false (with a reason) when the text is not a store at all.
// Single bad entries are skipped with a warning so that one hand edit does not cost the rest;
// their keys go to `skipped` (when given).
bool Parse(std::string_view text, Store& out, std::string* error, std::vector<std::string>* skipped = nullptr) {
  auto doc = ParseBounded(text, kMaxFileBytes, kMaxDepth, error);
  if (!doc) return false;
  if (!doc->is_object()) {
    if (error) *error = "the root is not an object";
    return false;
  }
  Store values;
  auto section = [&](const char* name, auto&& read) {
    auto it = doc->find(name);
    if (it == doc->end()) return;
    if (!it->is_object()) {
      Log::Warning("[Prefs] ignoring section \"{}\": not an object", name);
      return;
    }
    for (const auto& [key, json] : it->items()) {
      std::optional<Value> value = read(json);
      if (!value) {
        Log::Warning("[Prefs] ignoring \"{}\" in section \"{}\": wrong type", key, name);
        if (skipped) skipped->push_back(key);
      } else if (const int* i = std::get_if<int>(&*value); i && !InRange(key, *i)) {
        Log::Warning("[Prefs] ignoring \"{}\" in section \"{}\": {} is out of range", key, name, *i);
        if (skipped) skipped->push_back(key);
      } else if (!values.emplace(key, std::move(*value)).second) {
        Log::Warning("[Prefs] ignoring \"{}\" in section \"{}\": key already has a value", key,
                     name);
        if (skipped) skipped->push_back(key);
      }
    }
  };
  section("int", [](const nlohmann::ordered_json& j) -> std::optional<Value> {
    if (auto i = JsonInt32(j)) return Value(*i);
    return std::nullopt;
  });
  section("float", [](const nlohmann::ordered_json& j) -> std::optional<Value> {
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return Value(static_cast<float>(d));
  });
  section("string", [](const nlohmann::ordered_json& j) -> std::optional<Value> {
    if (j.is_string()) return Value(j.get<std::string>());
    return std::nullopt;
  });
  out = std::move(values);
  return true;
}

void Persist() {
  State& s = S();
  if (!s.open) {
    if (!s.warnedMemoryOnly) {
      s.warnedMemoryOnly = true;
      Log::Debug("[Prefs] no file opened; values are kept in memory only");
    }
    return;
  }
  if (s.frozen) return;
  WriteFileDurable(s.file, Serialize(s.values), true);
}

template <class T>
void Set(std::string_view key, T value) {
  Store& values = S().values;
  auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), Value(std::move(value)));
  } else {
    if (auto* same = std::get_if<T>(&it->second); same && *same == value) return;
    it->second = Value(std::move(value));
  }
  Persist();
}

template <class T>
const T* Get(std::string_view key) {
  const Store& values = S().values;
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void Prefs::Open(const std::filesystem::path& file) {
  Close();
  State& s = S();
  s.file = file;
  s.open = true;
  std::string text;
  std::vector<std::string> skipped;
  LoadResult result = LoadDurable(file, kMaxFileBytes, "[Prefs]", [&](std::string_view read,
                                                                      std::string* error) {
    skipped.clear();
    if (!Parse(read, s.values, error, &skipped)) return false;
    text = read;
    return true;
  });
  if (result.blocked) {
    s.frozen = true;
    Log::Error("[Prefs] {} is kept untouched; changes stay in memory for this run", file.string());
  }
  if (result.source == LoadSource::Main && !skipped.empty()) Repair(text, skipped);
}

void Prefs::Repair(std::string_view text, const std::vector<std::string>& skipped) {
  State& s = S();
  // The file's bytes are kept before the first change writes over them.
  if (CopyAside(s.file, text).empty()) {
    s.frozen = true;
    Log::Error("[Prefs] cannot keep a copy of {}; changes stay in memory for this run", s.file.string());
    return;
  }
  const auto backupFile = BackupPath(s.file);
  Store backup;
  auto backupText = ReadFileBounded(backupFile, kMaxFileBytes, nullptr);
  if (backupText && Parse(*backupText, backup, nullptr)) {
    for (const std::string& key : skipped) {
      auto it = backup.find(key);
      if (it == backup.end() || s.values.count(key)) continue;
      s.values.emplace(key, it->second);
      Log::Warning("[Prefs] took \"{}\" from {}", key, backupFile.filename().string());
    }
  }
  // The repaired store replaces the file; the backup stays the last good one.
  WriteFileDurable(s.file, Serialize(s.values), false);
}

void Prefs::Close() {
  State& s = S();
  s.values.clear();
  s.file.clear();
  s.open = false;
  s.frozen = false;
  s.warnedMemoryOnly = false;
}

bool Prefs::IsOpen() { return S().open; }

void Prefs::SetIntRange(std::string_view key, int min, int max) {
  IntRanges().insert_or_assign(std::string(key), std::pair{min, max});
}

const std::filesystem::path& Prefs::File() { return S().file; }

void Prefs::SetInt(std::string_view key, int value) { Set<int>(key, value); }

int Prefs::GetInt(std::string_view key, int defaultValue) {
  const int* v = Get<int>(key);
  return v ? *v : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
  // JSON has no spelling for these; storing one would turn the entry into garbage on disk.
  if (!std::isfinite(value)) {
    Log::Warning("[Prefs] ignoring non-finite value for \"{}\"", key);
    return;
  }
  Set<float>(key, value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Get<float>(key);
  return v ? *v : defaultValue;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Set<std::string>(key, std::string(value));
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Get<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) { return S().values.find(key) != S().values.end(); }

void Prefs::DeleteKey(std::string_view key) {
  Store& values = S().values;
  auto it = values.find(key);
  if (it == values.end()) return;
  values.erase(it);
  Persist();
}

void Prefs::DeleteAll() {
  S().values.clear();
  Persist();
}

bool Prefs::ReadText(std::string_view text, std::string* error) { return Parse(text, S().values, error); }

std::string Prefs::Text() { return Serialize(S().values); }

bool Prefs::Save() {
  State& s = S();
  if (!s.open || s.frozen) return false;
  return WriteFileDurable(s.file, Serialize(s.values), true);
}

}  // namespace vx
