#pragma once
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

#include <vector>

namespace vx {

class GameObject;
class Image;
class LayoutElement;
class Text;

/// A tab button of the home navigation bar: the active tab rises, grows and shows its label.
class NavbarItem : public Component {
 public:
  Image* bgImage = nullptr;
  GameObject* icon = nullptr;
  Text* label = nullptr;
  LayoutElement* layoutElement = nullptr;
  bool isActive = false;

  /// Sets isActive and animates the look toward it.
  void Toggle(bool value);

 private:
  void Refresh();
  std::vector<TweenHandle> tweens_;
};

}  // namespace vx
