#pragma once
// The skins screens lay themselves out with the shared layout makers.
#include "ui/LayoutKit.h"

namespace vx {
namespace SkinWidgets = LayoutKit;
}  // namespace vx
