#include "platform/app/Settings.h"

#include "platform/log/Log.h"
#include "platform/storage/AssetReader.h"
#include "platform/storage/JsonGuard.h"

namespace vx {

Settings& Settings::Instance() {
  static Settings s;
  return s;
}

bool Settings::Load(const std::filesystem::path& file) {
  std::string error;
  auto text = AssetReader::Read(file, MaxFileBytes, &error);
  if (!text) {
    Log::Warning("[Settings] cannot read {}: {}", file.string(), error);
    return false;
  }
  if (!Parse(*text, &error)) {
    Log::Error("[Settings] {} is not a JSON object: {}", file.string(), error);
    return false;
  }
  return true;
}

bool Settings::Parse(std::string_view text, std::string* error) {
  auto parsed = ParseBounded(text, MaxFileBytes, MaxDepth, error);
  if (!parsed) return false;
  if (!parsed->is_object()) {
    if (error) *error = "the root is not an object";
    return false;
  }
  root_ = std::move(*parsed);
  return true;
}

const nlohmann::ordered_json* Settings::Find(std::string_view path) const {
  const nlohmann::ordered_json* node = &root_;
  while (!path.empty()) {
    const auto dot = path.find('.');
    const std::string key(path.substr(0, dot));
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  }
  return node;
}

std::string Settings::GetString(std::string_view path, std::string_view fallback) const {
  const auto* v = Find(path);
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

double Settings::GetNumber(std::string_view path, double fallback) const {
  const auto* v = Find(path);
  return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view path, bool fallback) const {
  const auto* v = Find(path);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace vx
