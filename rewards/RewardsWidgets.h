#pragma once
// The reward screens lay themselves out with the shared layout makers.
#include "platform/ui/Text.h"
#include "ui/LayoutKit.h"

namespace vx {
namespace RewardsWidgets = LayoutKit;

/// A shrinking label kept on one line, so that it shrinks until it fits the width too: a wrapped
/// label shrinks only to fit its height, and a long number never wraps.
inline Text* OneLine(Text* label) {
  label->horizontalOverflow = Text::Wrap::Overflow;
  return label;
}

}  // namespace vx
