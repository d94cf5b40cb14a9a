#pragma once
// Where the program's own read-only folders ("assets", "config") are: beside an installed
// binary (<prefix>/share/vexaloo/<name>, wherever the prefix was moved), at the prefix it was
// built for, or in the source tree a build-tree binary was made from.
#include <filesystem>
#include <string_view>

namespace vx {

class ContentFolder {
 public:
  /// The first of those that exists; `builtIn` (the source tree's) when none does.
  static std::filesystem::path Find(std::string_view name, const std::filesystem::path& builtIn);
  /// The same with the running binary taken to be `executable` (tests).
  static std::filesystem::path FindFrom(const std::filesystem::path& executable, std::string_view name,
                                        const std::filesystem::path& installed, const std::filesystem::path& builtIn);
};

}  // namespace vx
