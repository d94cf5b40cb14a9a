#include "platform/app/ContentFolder.h"

#include <algorithm>
#include <system_error>

#ifndef VEXALOO_INSTALL_DATADIR
#define VEXALOO_INSTALL_DATADIR "/usr/local/share/vexaloo"
#endif
#ifndef VEXALOO_BUILD_TREE
#define VEXALOO_BUILD_TREE ""
#endif

namespace vx {

namespace {

/// Whether `executable` lies inside `tree` (both as the file system resolves them).
bool IsInside(const std::filesystem::path& executable, const std::filesystem::path& tree) {
  if (executable.empty() || tree.empty()) return false;
  std::error_code ec;
  const auto dir = std::filesystem::weakly_canonical(executable.parent_path(), ec);
  if (ec) return false;
  const auto root = std::filesystem::weakly_canonical(tree, ec);
  if (ec) return false;
  auto [rootEnd, dirAt] = std::mismatch(root.begin(), root.end(), dir.begin(), dir.end());
  return rootEnd == root.end();
}

}  // namespace

std::filesystem::path ContentFolder::FindFrom(const std::filesystem::path& executable, std::string_view name,
                                              const std::filesystem::path& installed,
                                              const std::filesystem::path& builtIn,
                                              const std::filesystem::path& buildTree) {
  std::error_code ec;
  if (IsInside(executable, buildTree) && std::filesystem::is_directory(builtIn, ec)) return builtIn;
  const std::filesystem::path candidates[] = {
      executable.parent_path().parent_path() / "share" / "vexaloo" / name,
      installed / name,
  };
  for (const auto& dir : candidates) {
    if (!executable.empty() && std::filesystem::is_directory(dir, ec)) return dir.lexically_normal();
  }
  return builtIn;
}

std::filesystem::path ContentFolder::Find(std::string_view name, const std::filesystem::path& builtIn) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return FindFrom(ec ? std::filesystem::path() : self, name, VEXALOO_INSTALL_DATADIR, builtIn, VEXALOO_BUILD_TREE);
}

}  // namespace vx
