#pragma once
// The two racers facing each other before a race: the title widens, the opponent's line and
// then the player's fly in, and the "VS" badge lands between them.
#include "ui/BasicModal.h"

#include <string>

namespace vx {

class CanvasGroup;
class GameObject;
class MPUserEntry;

class MatchFoundModal : public BasicModal {
 public:
  static constexpr float TitleSeconds = 0.5f;
  static constexpr float TitleFromWidth = -400;
  static constexpr float TitleToWidth = -80;
  static constexpr float SelfDelay = 0.5f;
  static constexpr float VsDelay = 0.5f;
  static constexpr float VsSeconds = 0.3f;
  static constexpr float VsFromScale = 1.5f;
  static constexpr float RedirectDelay = 2.0f;

  MatchFoundModal() { backdropAlpha = 0.5f; }

  MPUserEntry* selfEntry = nullptr;
  MPUserEntry* enemyEntry = nullptr;
  /// The "VS" badge; its group fades it.
  GameObject* vsImage = nullptr;
  GameObject* titleRt = nullptr;
  /// The player's name in this race.
  std::string selfName;

  void OnEnable() override;
  /// Called 2 s after the modal shows; nothing follows from it here.
  void Redirect();
};

}  // namespace vx
