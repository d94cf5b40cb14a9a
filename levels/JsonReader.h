#pragma once
// Typed field access for content assets. Every read checks presence and type; the first
// problem is kept so that a loader can log one line naming the asset and the field.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace vx {

class JsonReader {
 public:
  using Json = nlohmann::ordered_json;

  /// Reads the text asset `name` + ".json" from the resource store and parses it; on failure
  /// logs "[<component>] <reason>" once and returns nothing.
  static std::optional<Json> LoadAsset(std::string_view component, std::string_view name);
  /// Parses the text of the asset `name` as LoadAsset does once it has read it.
  static std::optional<Json> ParseAsset(std::string_view component, std::string_view name, std::string_view text);

  std::string Text(const Json& obj, const char* key);
  std::string Text(const Json& obj, const char* key, std::string fallback);
  int Int(const Json& obj, const char* key);
  int Int(const Json& obj, const char* key, int fallback);
  float Number(const Json& obj, const char* key);
  bool Bool(const Json& obj, const char* key);
  bool Bool(const Json& obj, const char* key, bool fallback);
  /// The array under `key`, or null (and a recorded problem) when absent or not an array.
  const Json* Array(const Json& obj, const char* key);
  const Json* Object(const Json& obj, const char* key);

  /// Records a problem unless one is recorded already; always returns false.
  bool Fail(std::string what);
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  const Json* Field(const Json& obj, const char* key, bool required);
  std::string error_;
};

}  // namespace vx
