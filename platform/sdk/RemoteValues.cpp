#include "platform/sdk/RemoteValues.h"

#include "platform/storage/JsonGuard.h"

namespace vx {

std::optional<std::string> RemoteValues::ValueText(const nlohmann::ordered_json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::map<std::string, std::string>> RemoteValues::Parse(std::string_view text, std::string* error) {
  auto parsed = ParseBounded(text, MaxBytes, MaxDepth, error);
  if (!parsed) return std::nullopt;
  if (!parsed->is_object()) {
    if (error) *error = "the root is not an object";
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : parsed->items()) {
    if (auto t = ValueText(value)) values[key] = *t;
  }
  return values;
}

}  // namespace vx
