#pragma once
// The six-digit upper-case RGB form by which content and the palette name colours.
#include "platform/core/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace vx::ColorHex {

/// "RRGGBB" (upper or lower case, no prefix) to an opaque colour; nothing when malformed.
std::optional<Color> Parse(std::string_view hex);
/// Each component times 255, rounded, clamped to 0..255, as two upper-case digits; alpha ignored.
std::string Format(const Color& c);
/// Sum of the squared component differences below 1e-10.
bool Same(const Color& a, const Color& b);

}  // namespace vx::ColorHex
