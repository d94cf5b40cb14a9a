#pragma once
// Starts a race when it starts with its screen: a track of the start and one stop per flag (the
// trophy at the last), one bot racing three flags of three regions, its reports forwarded to the
// track.
#include "platform/core/Component.h"

#include <functional>

namespace vx {

class GameObject;
class MPProgressBar;
class MultiplayerBot;

class MultiplayerController : public Component {
 public:
  static constexpr int Flags = 3;
  /// Stop n is the place after n solved flags: three equal steps from the start to the trophy.
  static constexpr int Stops = Flags + 1;
  static constexpr int RegionsPerFlag = 3;

  MPProgressBar* progressBar = nullptr;
  /// Makes the bot under the given parent (the bot template).
  std::function<MultiplayerBot*(GameObject* parent)> botPrefab;
  /// Handed to the bot: true while the player cannot play.
  std::function<bool()> playerHeld;

  MultiplayerBot* bot() const { return bot_; }

  void Start() override { Initialize(); }
  void Initialize();

 private:
  MultiplayerBot* bot_ = nullptr;
};

}  // namespace vx
