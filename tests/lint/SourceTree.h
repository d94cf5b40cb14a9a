#pragma once
// The tree's C++ sources as the lint tests see them: every top-level folder that holds a header
// or source, found by walking the tree, so a new folder is checked without anyone listing it.
// Build trees (a CMakeCache.txt at their top), hidden folders and npm's packages are not ours.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vx::lint {

inline bool IsCppSource(const std::filesystem::path& p) {
  const auto ext = p.extension();
  return ext == ".cpp" || ext == ".h";
}

/// Calls `visit` with every C++ source under `dir`, skipping npm's package folders.
inline void ForEachSource(const std::filesystem::path& dir,
                          const std::function<void(const std::filesystem::path&)>& visit) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_directory() && it->path().filename() == "node_modules") {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && IsCppSource(it->path())) visit(it->path());
  }
}

/// The top-level folders of `root` that hold C++ sources, sorted by name.
inline std::vector<std::string> SourceFolders(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name.empty() || name.front() == '.') continue;
    if (fs::exists(entry.path() / "CMakeCache.txt")) continue;
    bool any = false;
    ForEachSource(entry.path(), [&](const fs::path&) { any = true; });
    if (any) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vx::lint
