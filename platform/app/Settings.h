#pragma once
// Deployment settings (config/settings.json): advert unit ids, SDK keys, addresses, simulated
// SDK behaviour. Read-only for the game; values are looked up by dotted path ("ads.fill_rate").
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vx {

class Settings {
 public:
  static Settings& Instance();
  static constexpr std::size_t MaxFileBytes = 1u << 20;
  static constexpr int MaxDepth = 32;

  /// Loads the file; a missing or malformed file logs one line and leaves the settings as they were.
  bool Load(const std::filesystem::path& file);
  /// Takes the settings from a file's text; false with the reason, the settings unchanged, when it
  /// is not a JSON object within the bounds.
  bool Parse(std::string_view text, std::string* error);
  void SetJson(nlohmann::ordered_json root) { root_ = std::move(root); }
  const nlohmann::ordered_json& Json() const { return root_; }

  std::string GetString(std::string_view path, std::string_view fallback = {}) const;
  double GetNumber(std::string_view path, double fallback = 0) const;
  bool GetBool(std::string_view path, bool fallback = false) const;
  /// The value at `path`, or null.
  const nlohmann::ordered_json* Find(std::string_view path) const;

 private:
  nlohmann::ordered_json root_ = nlohmann::ordered_json::object();
};

}  // namespace vx
