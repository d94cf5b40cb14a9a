#pragma once
// The event stream of the simulated analytics and attribution back ends: one JSON object per line
// in <state folder>/analytics.jsonl (Application::stateFolder), {"time", "backend", "name", "params"}, appended and flushed as
// each event is sent, so a run's events can be read back by tests and people alike. The file is
// bounded like the text log (rotated past 1 MiB, three older files kept), a line that cannot be
// written whole is not written at all, and none is written while the disk is nearly full (the
// text log says when that starts and ends).
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string_view>

namespace vx {

class EventLog {
 public:
  static constexpr std::string_view FileName = "analytics.jsonl";
  // Back-end names written in the "backend" member.
  static constexpr std::string_view Analytics = "analytics";
  static constexpr std::string_view GameAnalytics = "game_analytics";
  static constexpr std::string_view Attribution = "attribution";

  /// Appends one line; false (logged once per folder) when the file cannot be written.
  static bool Append(std::string_view backend, std::string_view name,
                     const nlohmann::ordered_json& params = nlohmann::ordered_json::object());
  /// The file in the current state folder; empty when none is set.
  static std::filesystem::path Path();
};

}  // namespace vx
