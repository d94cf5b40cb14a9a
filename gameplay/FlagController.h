#pragma once
// The flag of the level in play: an outline drawn over ordered paintable regions. When every
// region holds a colour the flag blocks further play, counts a correct flag as won at once, and
// hands the verdict to the level controller 1.7 s later.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace vx {

class DyeArea;
class Image;

class FlagController : public Component {
 public:
  static constexpr float JudgeDelay = 0.7f;      ///< last paint -> completion step
  static constexpr float OutlineFadeDelay = 0.5f;
  static constexpr float OutlineFadeSeconds = 0.5f;

  /// The outline image, drawn over the regions; faded out once the flag is complete.
  Image* flagLayout = nullptr;
  /// The regions, in the order of the level's correct colours.
  std::vector<DyeArea*> dyeAreas;

  /// Whether each region holds a colour, in region order.
  std::vector<bool> areaDyed() const;
  /// The colour each region holds, in region order.
  std::vector<Color> Colors() const;

  /// Wires the regions to the completion check and takes the paint kept from an earlier visit
  /// to this level.
  void Awake() override;
  /// Restores the paint of an earlier visit to this level.
  void Start() override;
  /// Completion check, after every paint.
  void OnFlagDyed();
  /// Paints every region with its correct colour (a skipped level).
  void DyeAll();

 private:
  void CompletionStep();

  /// The paint kept from an earlier visit, as it was when this flag was created.
  std::vector<Color> keptPaint_;
};

}  // namespace vx
