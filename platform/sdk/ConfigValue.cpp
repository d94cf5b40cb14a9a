#include "platform/sdk/ConfigValue.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace vx {

namespace {

std::string Trimmed(const std::string& text) {
  auto begin = text.begin();
  auto end = text.end();
  while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  while (end != begin && std::isspace(static_cast<unsigned char>(*(end - 1)))) --end;
  return std::string(begin, end);
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::optional<bool> ConfigValue::ParseBool(const std::string& text) {
  const std::string t = Lower(Trimmed(text));
  if (t == "true" || t == "1" || t == "yes" || t == "y" || t == "on" || t == "t") return true;
  if (t == "false" || t == "0" || t == "no" || t == "n" || t == "off" || t == "f") return false;
  return std::nullopt;
}

std::optional<double> ConfigValue::ParseDouble(const std::string& text) {
  const std::string t = Trimmed(text);
  if (t.empty()) return std::nullopt;
  double v = 0;
  const char* first = t.data();
  if (*first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::int64_t> ConfigValue::ParseLong(const std::string& text) {
  const std::string t = Trimmed(text);
  if (t.empty()) return std::nullopt;
  std::int64_t v = 0;
  const char* first = t.data();
  if (*first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
  if (ec == std::errc() && end == t.data() + t.size()) return v;
  const auto d = ParseDouble(t);
  constexpr double lo = static_cast<double>(std::numeric_limits<std::int64_t>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<std::int64_t>::max());
  if (d && *d >= lo && *d < hi) return static_cast<std::int64_t>(*d);
  return std::nullopt;
}

template <class T>
T ConfigValue::Read(std::optional<T> (*parse)(const std::string&), const char* typeName) const {
  if (source_ == ConfigSource::Static) return parse(text_).value_or(T{});
  if (auto v = parse(text_)) return *v;
  const std::optional<T> fallback = fallback_ ? parse(*fallback_) : std::nullopt;
  if (fallback) {
    Log::Warning("[CONFIG] Value of '{}' (\"{}\") is not {}; using the default {}", key_, text_, typeName,
                 *fallback_);
  } else {
    Log::Warning("[CONFIG] Value of '{}' (\"{}\") is not {}; using {}", key_, text_, typeName, T{});
  }
  return fallback.value_or(T{});
}

bool ConfigValue::BooleanValue() const { return Read<bool>(&ParseBool, "a boolean"); }
double ConfigValue::DoubleValue() const { return Read<double>(&ParseDouble, "a number"); }
std::int64_t ConfigValue::LongValue() const { return Read<std::int64_t>(&ParseLong, "an integer"); }

}  // namespace vx
