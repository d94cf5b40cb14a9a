#include "platform/app/ContentFolder.h"

#include <system_error>

#ifndef VEXALOO_INSTALL_DATADIR
#define VEXALOO_INSTALL_DATADIR "/usr/local/share/vexaloo"
#endif

namespace vx {

std::filesystem::path ContentFolder::FindFrom(const std::filesystem::path& executable, std::string_view name,
                                              const std::filesystem::path& installed,
                                              const std::filesystem::path& builtIn) {
  std::error_code ec;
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
  return FindFrom(ec ? std::filesystem::path() : self, name, VEXALOO_INSTALL_DATADIR, builtIn);
}

}  // namespace vx
