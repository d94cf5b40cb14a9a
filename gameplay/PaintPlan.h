#pragma once
// What a player does next to finish the flag in play: pick the colour a region needs, then tap
// that region. The planner only reads the scene; the caller taps through the input layer.
#include "platform/core/Math.h"

namespace vx {

class GameController;
class GameObject;

struct PaintStep {
  enum class Kind { None, Swatch, Region, HintButton };
  Kind kind = Kind::None;
  GameObject* target = nullptr;
  Vec2 screen;      ///< where to tap, in screen units
  int region = -1;  ///< the region the step works towards
};

class PaintPlan {
 public:
  PaintPlan() = delete;

  /// The next tap: the hint button while the hint tutorial waits for it; else the swatch of the colour the first unfinished region needs (when it is not
  /// selected), else that region. With `wrong`, unpainted regions are painted with some other
  /// colour of the palette instead (to lose the level). None when nothing is left to do.
  static PaintStep Next(const GameController& controller, bool wrong = false);

  /// True when a tap at `screen` reaches `target` (or an object below it) first; on a flag, the
  /// region the tap rule gives the tap to.
  static bool Reachable(const PaintStep& step);
};

}  // namespace vx
