#pragma once
// Records a pack bought with coins and celebrates it. Also lays out the two unlock dialogs of
// the flag-pack browser: this one and the rewarded-advert offer.
#include "ui/BasicModal.h"

#include <functional>
#include <memory>

namespace vx {

class Button;
class GameObject;
class Image;
struct FlagPack;

class FlagPackUnlockModal : public BasicModal {
 public:
  GameObject* confettiObj = nullptr;
  std::shared_ptr<FlagPack> pack;
  /// Rebuilds the explore list once the pack is owned.
  std::function<void()> rebuild;

  void PrepareAndShowWithCoin(std::shared_ptr<FlagPack> unlocked);

  /// The "UNLOCKED!" dialog, hidden, over the whole of `parent`; `ok` gets its button.
  static FlagPackUnlockModal* Build(GameObject* parent, Button*& ok);
  /// The rewarded-advert offer, hidden, over the whole of `parent`: the pack's picture above
  /// its message, the watch button and a close control. `thumbnail` and `watch` get theirs.
  static BasicModal* BuildRewardedOffer(GameObject* parent, Image*& thumbnail, Button*& watch);
};

}  // namespace vx
