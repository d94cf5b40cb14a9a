#pragma once
// Starts a race when it starts with its screen: a track of three stops, one bot racing three
// flags of three regions, its reports forwarded to the track.
#include "platform/core/Component.h"

#include <functional>

namespace vx {

class GameObject;
class MPProgressBar;
class MultiplayerBot;

class MultiplayerController : public Component {
 public:
  static constexpr int Stops = 3;
  static constexpr int Flags = 3;
  static constexpr int RegionsPerFlag = 3;

  MPProgressBar* progressBar = nullptr;
  /// Makes the bot under the given parent (the bot template).
  std::function<MultiplayerBot*(GameObject* parent)> botPrefab;

  MultiplayerBot* bot() const { return bot_; }

  void Start() override { Initialize(); }
  void Initialize();

 private:
  MultiplayerBot* bot_ = nullptr;
};

}  // namespace vx
