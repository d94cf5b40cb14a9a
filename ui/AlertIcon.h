#pragma once
#include <cstdint>

namespace vx {

/// Result icon of the alert dialog; indexes AlertManager::icons.
enum class AlertIcon : std::int32_t { Success = 0, Error = 1, Reward = 2 };

}  // namespace vx
