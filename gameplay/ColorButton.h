#pragma once
// One palette swatch: a tappable disc of colour with a selection ring.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace vx {

class Button;
class GameObject;
class Image;
class Sprite;

class ColorButton : public Component {
 public:
  /// Shows the swatch colour; its colour is the swatch's colour.
  Image* colorImage = nullptr;
  /// Selection ring: scale 1 when selected, 0 otherwise.
  GameObject* outline = nullptr;
  Button* button = nullptr;
  /// The colour's symbol over the swatch; hidden unless colour symbols are on.
  Image* symbol = nullptr;

  vx::Color Color() const;
  void Initialize(vx::Color color);
  /// Shows `picture` as the swatch's symbol; null hides it.
  void SetSymbol(std::shared_ptr<Sprite> picture);
  /// Grows the ring in (out-back, 0.2 s) or shrinks it away (in-back, 0.1 s).
  void SetView(bool isActive);
};

}  // namespace vx
