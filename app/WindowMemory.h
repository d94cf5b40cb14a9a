#pragma once
// The desktop window's size, place and full screen, kept between runs in window.json in the
// state folder. A file that cannot be used is moved aside and the window opens at its default.
#include "platform/render/WindowPlacement.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

class WindowMemory {
 public:
  static constexpr std::string_view FileName = "window.json";
  static constexpr std::size_t MaxFileBytes = 4096;

  /// What the last run left; nothing when there is no file or it is unusable. `blocked` is set
  /// when an unusable file could not be moved aside: then it must not be written over.
  static std::optional<WindowPlacement> Load(const std::filesystem::path& folder, bool* blocked = nullptr);
  /// Writes it durably; false (with a log line) when it could not be written.
  static bool Save(const std::filesystem::path& folder, const WindowPlacement& placement);
  /// The file's text, and its reading (false with a reason when unusable).
  static std::string Serialize(const WindowPlacement& placement);
  static bool Parse(std::string_view text, WindowPlacement& out, std::string* error);
};

}  // namespace vx
