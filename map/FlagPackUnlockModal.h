#pragma once
// Records a pack bought with coins and celebrates it.
#include "ui/BasicModal.h"

#include <functional>
#include <memory>

namespace vx {

class GameObject;
struct FlagPack;

class FlagPackUnlockModal : public BasicModal {
 public:
  GameObject* confettiObj = nullptr;
  std::shared_ptr<FlagPack> pack;
  /// Rebuilds the explore list once the pack is owned.
  std::function<void()> rebuild;

  void PrepareAndShowWithCoin(std::shared_ptr<FlagPack> unlocked);
};

}  // namespace vx
