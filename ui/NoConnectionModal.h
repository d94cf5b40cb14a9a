#pragma once
#include "ui/BasicModal.h"

namespace vx {

class GameObject;

/// The dialog shown while the game is offline; announces the reconnection and then closes.
class NoConnectionModal : public BasicModal {
 public:
  static constexpr float HideDelay = 1.5f;

  GameObject* waitingText = nullptr;
  GameObject* connectedText = nullptr;

  void OnEnable() override;
  /// Plays the reconnection message and hides 1.5 s later.
  void OnConnected();

  /// Builds the dialog under `parent` (a screen canvas), hidden.
  static NoConnectionModal* Build(GameObject* parent);
};

}  // namespace vx
