#pragma once
// The remote values as a server or the values file sends them: one JSON object of key -> value.
// Strings are handed out as they are, booleans as "true"/"false", numbers, objects and arrays as
// their JSON text; null means no value.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

struct RemoteValues {
  static constexpr std::size_t MaxBytes = 1u << 20;
  static constexpr int MaxDepth = 32;

  /// The values of a file's text or an answer's body; nothing, with the reason, when it is no
  /// JSON object within the bounds.
  static std::optional<std::map<std::string, std::string>> Parse(std::string_view text, std::string* error);
  /// The text a value is handed out as; nothing for null.
  static std::optional<std::string> ValueText(const nlohmann::ordered_json& value);
};

}  // namespace vx
