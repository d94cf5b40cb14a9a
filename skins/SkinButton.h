#pragma once
// One entry of the skins list: its icon, background by state, progress bar toward the skin,
// the claim button of a claimable skin and the marker of the selected one.
#include "platform/core/Component.h"

#include <functional>
#include <memory>

namespace vx {

class Button;
class GameObject;
class Image;
class Sprite;
class Text;

class SkinButton : public Component {
 public:
  Image* icon = nullptr;
  Image* background = nullptr;
  Image* progressFill = nullptr;
  Button* selectButton = nullptr;
  Button* claimButton = nullptr;
  Text* progressLabel = nullptr;
  GameObject* progressView = nullptr;
  GameObject* unlockedAtView = nullptr;
  GameObject* selectedView = nullptr;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> unlockedSprite;
  std::shared_ptr<Sprite> lockedSprite;
  std::function<void(int)> OnClick;
  std::function<void(int)> OnUnlockClick;
  int index = 0;

  /// 0 selected, 1 owned or claimable, 2 locked; other values change nothing.
  void SetBackground(int state);
  void SetViewSelected(bool isSelected);
  void SetViewUnlocked();
  void SetViewProgress(float progress);
  void SetViewReadyToClaim();
  void HandleClickEvent();
  void HandleUnlockEvent();

  /// "{0}%" with the progress in whole percent, halves to the even neighbour.
  static std::string PercentText(float progress);
};

}  // namespace vx
