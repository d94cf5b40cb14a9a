#pragma once
// Where the program's own read-only folders ("assets", "config") are. A binary run from the build
// tree it was made in uses the source tree it was built from, even when a copy is installed; any
// other binary looks beside itself (<prefix>/share/vexaloo/<name>, wherever the prefix was moved),
// then at the prefix it was built for, then in the source tree.
#include <filesystem>
#include <string_view>

namespace vx {

class ContentFolder {
 public:
  /// The first of those that exists; `builtIn` (the source tree's) when none does.
  static std::filesystem::path Find(std::string_view name, const std::filesystem::path& builtIn);
  /// The same with the running binary taken to be `executable` and the build tree to be
  /// `buildTree` (tests; an empty `buildTree` means none).
  static std::filesystem::path FindFrom(const std::filesystem::path& executable, std::string_view name,
                                        const std::filesystem::path& installed, const std::filesystem::path& builtIn,
                                        const std::filesystem::path& buildTree = {});
};

}  // namespace vx
