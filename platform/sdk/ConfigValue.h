#pragma once
// One remote-configuration value as the service hands it out: a text with readings as string,
// boolean, double and 64-bit integer. A remote text that does not read as the asked type is
// logged and read from the registered default instead; with no default it reads as the type's
// empty value.
#include <cstdint>
#include <optional>
#include <string>

namespace vx {

enum class ConfigSource {
  Static,   ///< neither a remote value nor a default: the empty value
  Default,  ///< the registered default
  Remote,   ///< an activated remote value
};

class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(std::string key, std::string text, ConfigSource source,
              std::optional<std::string> fallback = std::nullopt)
      : key_(std::move(key)), text_(std::move(text)), source_(source), fallback_(std::move(fallback)) {}

  const std::string& StringValue() const { return text_; }
  /// "true", "1", "yes", "y", "on", "t" (any case) are true; "false", "0", "no", "n", "off", "f"
  /// are false.
  bool BooleanValue() const;
  double DoubleValue() const;
  /// Integer text, or a number text truncated towards zero.
  std::int64_t LongValue() const;

  ConfigSource source() const { return source_; }
  const std::string& key() const { return key_; }

  static std::optional<bool> ParseBool(const std::string& text);
  static std::optional<double> ParseDouble(const std::string& text);
  static std::optional<std::int64_t> ParseLong(const std::string& text);

 private:
  template <class T>
  T Read(std::optional<T> (*parse)(const std::string&), const char* typeName) const;

  std::string key_;
  std::string text_;
  ConfigSource source_ = ConfigSource::Static;
  std::optional<std::string> fallback_;
};

}  // namespace vx
