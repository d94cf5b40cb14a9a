#pragma once
// Symbols for the colours of a level, for players who do not tell some colours apart: with the
// setting on, every colour of the level has its own shape, drawn on its swatch and faintly on
// each region painted with it. A colour's symbol is its place in the level's colour list, so it
// stays the same through the level, whichever swatches are shown and in whatever order.
#include "platform/core/Math.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace vx {

class Sprite;
struct Bitmap;

class ColorSymbols {
 public:
  /// The player's switch in Settings; off unless set.
  static constexpr std::string_view PrefKey = "colorSymbols";
  static bool Enabled();
  static void SetEnabled(bool on);

  enum class Shape { Circle, Square, Triangle, Diamond, Star, Plus, Cross, Ring, Bars, Chevron };
  static constexpr int Count = 10;
  /// Pixels across a symbol's picture.
  static constexpr int PictureSize = 96;

  /// The symbol of `color` among the level's `levelColors`: the place of the first colour equal
  /// to it, -1 for a colour the level does not have.
  static int SymbolOf(const std::vector<Color>& levelColors, Color color);

  /// The picture of symbol `index` (modulo Count): a white shape with a dark rim, readable on
  /// any colour. Made on first use and kept by the game context.
  static std::shared_ptr<Sprite> Picture(int index);
  /// The picture's pixels, as Picture makes them.
  static Bitmap Draw(Shape shape);

 private:
  std::array<std::shared_ptr<Sprite>, Count> pictures_;
};

}  // namespace vx
