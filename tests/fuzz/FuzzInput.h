#pragma once
// What every fuzz target shares: logging off (readers log every bad input) and the input as text.
#include "platform/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vx::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Log::SetLevel(LogLevel::Off);
    return true;
  }();
  (void)quiet;
  return {reinterpret_cast<const char*>(data), size};
}

/// Stops the run with a crash report: the input broke a property, not just a bound.
[[noreturn]] inline void Broken() { __builtin_trap(); }

}  // namespace vx::fuzz
