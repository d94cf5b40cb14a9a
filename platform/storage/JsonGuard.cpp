#include "platform/storage/JsonGuard.h"

#include <limits>

namespace vx {

JsonShape ScanJson(std::string_view text, int maxDepth) {
  JsonShape shape;
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth) {
          shape.depth = depth;
          shape.tooDeep = true;
          return shape;
        }
        if (depth > shape.depth) shape.depth = depth;
        break;
      case ']':
      case '}':
        // Unbalanced closers are the parser's to reject; they must not hide later depth.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  shape.unterminated = inString || depth > 0;
  return shape;
}

std::optional<nlohmann::ordered_json> ParseBounded(std::string_view text, std::size_t maxBytes,
                                                   int maxDepth, std::string* error) {
  auto fail = [&](std::string reason) -> std::optional<nlohmann::ordered_json> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (text.size() > maxBytes)
    return fail("too large (" + std::to_string(text.size()) + " bytes, limit " +
                std::to_string(maxBytes) + ")");
  const JsonShape shape = ScanJson(text, maxDepth);
  if (shape.tooDeep) return fail("nested deeper than " + std::to_string(maxDepth) + " levels");
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return fail("empty");
  if (shape.unterminated) return fail("truncated (ends inside a string, array or object)");
  try {
    auto doc = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    return doc;
  } catch (const std::exception& e) {
    return fail(std::string("not valid JSON: ") + e.what());
  }
}

std::optional<std::int64_t> JsonInt64(const nlohmann::ordered_json& value) {
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

std::optional<int> JsonInt32(const nlohmann::ordered_json& value) {
  auto wide = JsonInt64(value);
  if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*wide);
}

}  // namespace vx
