#include "platform/sdk/CloudFileStore.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vx {

namespace {
constexpr std::size_t kMaxNameChars = 128;
}  // namespace

bool CloudFileStore::IsPlainFileName(const std::string& name) {
  constexpr std::string_view ext = ".mp4";
  if (name.size() <= ext.size() || name.size() > kMaxNameChars + ext.size()) return false;
  if (name.compare(name.size() - ext.size(), ext.size(), ext) != 0) return false;
  return std::all_of(name.begin(), name.end() - static_cast<std::ptrdiff_t>(ext.size()), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace vx
