#pragma once
// A layout switch for recording creatives: a smaller level label and palette for a compact
// frame. Nothing in the game calls it.
#include "platform/core/Component.h"

#include <vector>

namespace vx {

class GameObject;
class Image;
class Text;

class CreativeTools : public Component {
 public:
  Image* ribbon = nullptr;
  Text* levelLabel = nullptr;
  /// The palette's rectangle.
  GameObject* palette = nullptr;
  /// Kept with the layout; not used by the switch.
  std::vector<GameObject*> objectsA;
  std::vector<GameObject*> objectsB;

  /// Non-zero: the compact layout.
  void SetSize(int value);
};

}  // namespace vx
