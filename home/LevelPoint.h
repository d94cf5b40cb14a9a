#pragma once
#include "platform/core/Component.h"

#include <memory>

namespace vx {

class Button;
class GameObject;
class Image;
class Sprite;
class Text;

/// One point of the level path: its number, background, glow and markers.
class LevelPoint : public Component {
 public:
  /// A locked point's number: white too, the only colour that reads on the locked grey (3:1);
  /// the grey itself tells the point is locked.
  static constexpr Color LockedLabel = Color::White();
  static constexpr float PulseScale = 1.05f;
  static constexpr float PulseDuration = 0.75f;

  Text* levelLabel = nullptr;
  Button* button = nullptr;
  Image* background = nullptr;
  Image* glowImage = nullptr;
  GameObject* readyToPlayObj = nullptr;
  GameObject* rewardObj = nullptr;
  bool hidden = false;

  /// Ignored once the point is hidden.
  void SetView(int level, std::shared_ptr<Sprite> bgSprite, bool canInteract);
  void ToggleRewardObject(bool value);
  /// true: pulses forever. false does nothing.
  void ToggleReady(bool value);
  void Hide();
  /// Undoes Hide: a rebuilt path can need a point it hid for a shorter list.
  void Reveal();

 private:
  Color shownBackground_ = Color::White();
};

}  // namespace vx
