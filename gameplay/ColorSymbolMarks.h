#pragma once
// The faint symbols on a flag's painted regions: each region holding a colour of the level
// shows that colour's symbol at its tap point, above the outline, so a finished flag can be
// checked by its shapes as well as by its colours.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace vx {

class FlagController;
class Image;
struct LevelData;

class ColorSymbolMarks : public Component {
 public:
  /// Opacity of a region's symbol: there, without hiding the paint under it.
  static constexpr float Faint = 0.55f;
  static constexpr float MinSize = 40;
  static constexpr float MaxSize = 80;

  /// Adds the marks to `flag` (built for `level`); the marks follow the paint from then on.
  static ColorSymbolMarks* Attach(FlagController& flag, const LevelData& level);

  /// The symbol shown on each region, -1 where none is, in region order.
  std::vector<int> Shown() const { return shown_; }

  void LateUpdate() override;

 private:
  FlagController* flag_ = nullptr;
  std::vector<Color> levelColors_;
  std::vector<Image*> marks_;
  std::vector<int> shown_;
};

}  // namespace vx
