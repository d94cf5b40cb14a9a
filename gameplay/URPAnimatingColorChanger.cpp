#include "gameplay/URPAnimatingColorChanger.h"

#include "platform/ui/Graphic.h"

namespace vx {

void URPAnimatingColorChanger::WriteColor(Graphic& graphic, Color color) { graphic.color = color; }

}  // namespace vx
