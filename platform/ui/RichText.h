#pragma once
// The markup labels understand: <color=#RRGGBB[AA]> or <color=name>…</color>, <size=N>…</size>,
// <voffset=N>…</voffset> (N in units, "px" allowed; "em" = times the label's size), <b>…</b>,
// <br> and '\n'. Unknown or malformed tags are kept as plain text.
#include "platform/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct TextSpan {
  std::string text;             ///< never contains a line break
  std::optional<Color> color;   ///< from a colour tag
  float size = 0;               ///< units; 0 = the label's size
  float voffset = 0;            ///< units, up
  bool bold = false;
  bool lineBreak = false;       ///< a break after this span
};

/// Splits `text` into styled spans; `baseSize` resolves "em" units.
std::vector<TextSpan> ParseRichText(std::string_view text, float baseSize, bool richText = true);
/// "#RRGGBB", "#RRGGBBAA" or a colour name (white, black, red, green, blue, yellow, cyan,
/// magenta, grey/gray, orange, purple, brown, lime, ...).
std::optional<Color> ParseColorTag(std::string_view value);
/// The text without tags (what a player reads).
std::string StripRichText(std::string_view text);

}  // namespace vx
