#pragma once
// How much room the disk has left, asked through one replaceable query so that tests can play a
// nearly full disk without filling one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace vx::FreeSpace {

/// Bytes free for this process on the file system that holds `folder`; nothing when unknown.
using Query = std::function<std::optional<std::uint64_t>(const std::filesystem::path& folder)>;

/// Asks the installed query (the system's unless replaced). Thread-safe.
std::optional<std::uint64_t> Available(const std::filesystem::path& folder);
/// Replaces the query; an empty one restores the system's.
void SetQuery(Query query);

}  // namespace vx::FreeSpace
