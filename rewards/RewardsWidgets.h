#pragma once
// The reward screens lay themselves out with the shared layout makers.
#include "ui/LayoutKit.h"

namespace vx {
namespace RewardsWidgets = LayoutKit;
}  // namespace vx
