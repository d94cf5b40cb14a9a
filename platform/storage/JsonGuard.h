#pragma once
// Bounded JSON parsing for files the game did not necessarily write itself. The JSON library
// copies, compares and prints documents recursively, so nesting is bounded before a document
// exists; size is bounded so that a huge file costs no more than a rejection.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

/// Parses `text` when it is at most `maxBytes` long and nests arrays and objects at most
/// `maxDepth` deep; otherwise, or when it is not valid JSON, returns nothing and puts the reason
/// in `error` (when given). Never throws.
std::optional<nlohmann::ordered_json> ParseBounded(std::string_view text, std::size_t maxBytes,
                                                   int maxDepth, std::string* error);

struct JsonShape {
  /// Deepest nesting of arrays and objects seen; the scan stops once it passes the limit.
  int depth = 0;
  bool tooDeep = false;
  /// The text ends inside a string or an open array or object.
  bool unterminated = false;
};

/// Scans `text` for its nesting without building anything; brackets inside strings do not count.
/// Linear and without recursion.
JsonShape ScanJson(std::string_view text, int maxDepth);

/// Integer readers that refuse floats, strings and values outside the target type.
std::optional<int> JsonInt32(const nlohmann::ordered_json& value);
std::optional<std::int64_t> JsonInt64(const nlohmann::ordered_json& value);

}  // namespace vx
