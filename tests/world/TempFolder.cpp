#include "world/TempFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>
#include <vector>

namespace vx {

std::filesystem::path MakeTempFolder(std::string_view tag) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec || base.empty()) base = "/tmp";
  const std::string pattern = (base / (std::string(tag) + "-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (const char* made = ::mkdtemp(name.data())) return made;
  const auto fallback = base / std::string(tag);
  std::filesystem::create_directories(fallback, ec);
  return fallback;
}

}  // namespace vx
