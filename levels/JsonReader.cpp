#include "levels/JsonReader.h"

#include "platform/log/Log.h"
#include "platform/storage/JsonGuard.h"
#include "platform/storage/ResourceStore.h"

#include <limits>

namespace vx {

namespace {
// Level and map files stay well below this; anything bigger is not ours.
constexpr std::size_t MaxAssetBytes = 8 * 1024 * 1024;
constexpr int MaxAssetDepth = 16;
}  // namespace

std::optional<JsonReader::Json> JsonReader::LoadAsset(std::string_view component, std::string_view name) {
  auto text = ResourceStore::Instance().ReadText(std::string(name) + ".json");
  if (!text) {
    Log::Warning("[{}] missing asset {}.json", component, name);
    return std::nullopt;
  }
  return ParseAsset(component, name, *text);
}

std::optional<JsonReader::Json> JsonReader::ParseAsset(std::string_view component, std::string_view name,
                                                       std::string_view text) {
  std::string error;
  auto doc = ParseBounded(text, MaxAssetBytes, MaxAssetDepth, &error);
  if (!doc) {
    Log::Warning("[{}] malformed asset {}.json: {}", component, name, error);
    return std::nullopt;
  }
  if (!doc->is_object()) {
    Log::Warning("[{}] malformed asset {}.json: not an object", component, name);
    return std::nullopt;
  }
  return doc;
}

bool JsonReader::Fail(std::string what) {
  if (error_.empty()) error_ = std::move(what);
  return false;
}

const JsonReader::Json* JsonReader::Field(const Json& obj, const char* key, bool required) {
  if (!obj.is_object()) {
    Fail(std::string("expected an object around '") + key + "'");
    return nullptr;
  }
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(std::string("field '") + key + "' missing");
    return nullptr;
  }
  return &*it;
}

std::string JsonReader::Text(const Json& obj, const char* key) {
  const Json* v = Field(obj, key, true);
  if (v && v->is_string()) return v->get<std::string>();
  if (v) Fail(std::string("field '") + key + "' is not a string");
  return {};
}

std::string JsonReader::Text(const Json& obj, const char* key, std::string fallback) {
  const Json* v = Field(obj, key, false);
  if (!v) return fallback;
  if (v->is_string()) return v->get<std::string>();
  Fail(std::string("field '") + key + "' is not a string");
  return fallback;
}

int JsonReader::Int(const Json& obj, const char* key) {
  const Json* v = Field(obj, key, true);
  if (!v) return 0;
  if (auto i = JsonInt32(*v)) return *i;
  Fail(std::string("field '") + key + "' is not a 32-bit integer");
  return 0;
}

int JsonReader::Int(const Json& obj, const char* key, int fallback) {
  const Json* v = Field(obj, key, false);
  if (!v) return fallback;
  if (auto i = JsonInt32(*v)) return *i;
  Fail(std::string("field '") + key + "' is not a 32-bit integer");
  return fallback;
}

float JsonReader::Number(const Json& obj, const char* key) {
  const Json* v = Field(obj, key, true);
  if (v && v->is_number()) return v->get<float>();
  if (v) Fail(std::string("field '") + key + "' is not a number");
  return 0;
}

bool JsonReader::Bool(const Json& obj, const char* key) {
  const Json* v = Field(obj, key, true);
  if (v && v->is_boolean()) return v->get<bool>();
  if (v) Fail(std::string("field '") + key + "' is not a boolean");
  return false;
}

bool JsonReader::Bool(const Json& obj, const char* key, bool fallback) {
  const Json* v = Field(obj, key, false);
  if (!v) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  Fail(std::string("field '") + key + "' is not a boolean");
  return fallback;
}

const JsonReader::Json* JsonReader::Array(const Json& obj, const char* key) {
  const Json* v = Field(obj, key, true);
  if (v && v->is_array()) return v;
  if (v) Fail(std::string("field '") + key + "' is not an array");
  return nullptr;
}

const JsonReader::Json* JsonReader::Object(const Json& obj, const char* key) {
  const Json* v = Field(obj, key, true);
  if (v && v->is_object()) return v;
  if (v) Fail(std::string("field '") + key + "' is not an object");
  return nullptr;
}

}  // namespace vx
