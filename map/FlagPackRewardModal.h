#pragma once
// The hint reward of a finished pack, claimed once: a celebration (ribbon, shine, confetti)
// telling the player which pack they finished and what it gave.
#include "ui/BasicModal.h"

#include <functional>
#include <memory>

namespace vx {

class GameObject;
class Text;
struct FlagPack;

class FlagPackRewardModal : public BasicModal {
 public:
  static constexpr float HintInterval = 0.075f;

  /// "You painted every flag of ..."
  Text* titleLabel = nullptr;
  /// "+10 HINTS"
  Text* hintsLabel = nullptr;
  /// Confetti played as the dialog opens; may be absent.
  GameObject* confetti = nullptr;
  std::shared_ptr<FlagPack> pack;
  /// The hint counter on show (the home screen's); counts up as the hints land.
  Text* hintCounter = nullptr;
  /// The home screen's hint flight: `count` hints, one every `interval`, `onLanding` per hint.
  std::function<void(int count, float interval, std::function<void()> onLanding)> spawnHints;

  void PrepareAndShow(std::shared_ptr<FlagPack> finished);
  void Claim();
  /// True when `pack`'s reward has been claimed.
  static bool Claimed(const FlagPack& pack);
};

}  // namespace vx
