#pragma once
// One player's line in the match-found modal and the finish menu: name, background (the
// player's or the opponent's) and icon (the winner's or the loser's).
#include "platform/core/Component.h"

#include <array>
#include <memory>
#include <string>

namespace vx {

class CanvasGroup;
class Image;
class Sprite;
class Text;

class MPUserEntry : public Component {
 public:
  static constexpr float FadeSeconds = 0.3f;
  static constexpr float ShrinkSeconds = 0.5f;
  static constexpr float StartScale = 2.0f;
  static constexpr float LeadIn = 0.25f;

  CanvasGroup* canvasGroup = nullptr;
  Text* nameLabel = nullptr;
  Image* bgImage = nullptr;
  Image* iconImage = nullptr;
  /// 0: the player, 1: the opponent.
  std::array<std::shared_ptr<Sprite>, 2> bgVariants;
  /// 0: the winner, 1: the loser.
  std::array<std::shared_ptr<Sprite>, 2> iconVariants;

  void SetUsername(const std::string& userName);
  void SetView(const std::string& userName, bool isWinner, bool isSelf);
  /// Fades in and shrinks from twice its size into place, `delay` + 0.25 s from now.
  void Animate(float delay);
};

}  // namespace vx
