#include "platform/storage/FreeSpace.h"

#include <sys/statvfs.h>

#include <mutex>

namespace vx::FreeSpace {

namespace {

std::optional<std::uint64_t> SystemQuery(const std::filesystem::path& folder) {
  struct statvfs st;
  if (::statvfs(folder.empty() ? "." : folder.c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.f_bavail) * static_cast<std::uint64_t>(st.f_frsize);
}

struct State {
  std::mutex mutex;
  Query query;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

std::optional<std::uint64_t> Available(const std::filesystem::path& folder) {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  return s.query ? s.query(folder) : SystemQuery(folder);
}

void SetQuery(Query query) {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  s.query = std::move(query);
}

}  // namespace vx::FreeSpace
