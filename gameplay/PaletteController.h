#pragma once
// The row of colour swatches under the flag. Built once per level in an order shuffled per
// install and level number; the selected swatch is the colour every tap on a region paints.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <functional>
#include <string_view>
#include <vector>

namespace vx {

class CanvasGroup;
class ColorButton;
class GameObject;

class PaletteController : public Component {
 public:
  static constexpr float PopDelay = 1.5f;    ///< first swatch's pop-in, after the level intro
  static constexpr float PopStagger = 0.25f; ///< between two swatches
  static constexpr float PopDuration = 0.3f;

  /// Makes one swatch under the given parent (the swatch template).
  std::function<ColorButton*(GameObject* parent)> colorPrefab;
  /// Lays the swatches out in creation order.
  GameObject* colorsRoot = nullptr;
  CanvasGroup* canvasGroup = nullptr;
  /// Distance between swatch centres in the row, shrunk to fit `rowWidth`.
  float swatchSpacing = 148;
  float rowWidth = 1000;
  /// The level's colours in the level's own order: a swatch's symbol is its colour's place
  /// here (the colours handed to Initialize when empty).
  std::vector<Color> levelColors;
  /// In creation order; a dropped swatch stays here, hidden.
  std::vector<ColorButton*> colorButtons;

  /// Position in colorButtons of the selected swatch; -1 once no swatch is shown.
  int SelectedIndex() const { return selectedIndex_; }
  /// The selected swatch's colour (clear when none is selected).
  Color SelectedColor() const;

  void Awake() override;
  void OnDestroy() override;

  /// Shuffles `colors` and makes a swatch for each; the first is selected. With `animate` the
  /// swatches pop in one by one after the intro.
  void Initialize(std::vector<Color> colors, bool animate);
  /// A tap on swatch `index`: selects it with sound and haptics.
  void Select(int index);
  /// Exactly the selected swatch shows its ring.
  void UpdateView();
  /// Selects the first swatch (hidden ones included) of colour `hex`, -1 if none; no view update.
  void UpdateSelectedColor(std::string_view hex);
  /// Hides the first swatch of colour `hex`; a selection on it falls back to the first shown.
  void DropColor(std::string_view hex);
  /// Interactive, fading in and rising into place after 0.7 s.
  void Show();
  /// Transparent and not interactive, at once.
  void Hide();

  /// Fisher-Yates with a generator seeded by the install seed plus the level number.
  static std::vector<Color>& Randomize(std::vector<Color>& array);

 private:
  int selectedIndex_ = 0;
  Vec2 restPosition_;
};

}  // namespace vx
