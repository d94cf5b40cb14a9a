#pragma once
// The colour wave that sets each child's own graphic colour directly.
#include "gameplay/AnimatingColorChanger.h"

namespace vx {

class URPAnimatingColorChanger : public ColorWave {
 protected:
  void WriteColor(Graphic& graphic, Color color) override;
};

}  // namespace vx
