#include "social/MultiplayerUtils.h"

#include "platform/core/Random.h"

namespace vx {

std::string MultiplayerUtils::GenerateUsername() {
  const auto prefix = prefixes[static_cast<std::size_t>(Random::Range(0, static_cast<int>(prefixes.size())))];
  const auto suffix = suffixes[static_cast<std::size_t>(Random::Range(0, static_cast<int>(suffixes.size())))];
  const int number = Random::Range(MinNumber, MaxNumber + 1);
  return std::string(prefix) + std::string(suffix) + std::to_string(number);
}

}  // namespace vx
