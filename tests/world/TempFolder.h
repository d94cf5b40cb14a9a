#pragma once
// A fresh folder for one test or benchmark, under the system's temporary path ($TMPDIR when it is
// set, else /tmp), so a maintainer can send every run's files elsewhere.
#include <filesystem>
#include <string_view>

namespace vx {

/// Makes `<temporary path>/<tag>-XXXXXX` and returns it; on failure, the temporary path itself
/// joined with `tag` (created if it can be), so callers always get a folder to work in.
std::filesystem::path MakeTempFolder(std::string_view tag);

}  // namespace vx
