#pragma once
#include "platform/core/Component.h"

#include <string_view>

namespace vx {

class GameObject;
class Image;
class Text;

/// A side button of the home screen that can be shown locked (greyed, with a padlock and the
/// level it opens at) and unlocked once.
class HomeSideButton : public Component {
 public:
  static constexpr std::string_view UnlockedLabel = "EXPLORE";
  /// Tint of the field while locked.
  static constexpr Color LockedTint{0.55f, 0.55f, 0.58f, 1};

  GameObject* lockedIcon = nullptr;
  GameObject* defaultIcon = nullptr;
  Image* fieldImage = nullptr;
  Image* lockImage = nullptr;
  GameObject* fxObject = nullptr;
  Text* label = nullptr;

  void Unlock();
  void SetLabel(std::string_view value);
  bool unlocked() const { return unlocked_; }

 private:
  bool unlocked_ = false;
};

}  // namespace vx
