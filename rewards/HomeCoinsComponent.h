#pragma once
#include "platform/core/Event.h"
#include "rewards/CoinCounter.h"

namespace vx {

/// The coin counter of the home screen: 2 to 10 coins a run. It shows GameData.Coins once before
/// its first frame, whenever a pack is bought with coins, and whenever Refresh is called.
class HomeCoinsComponent : public CoinCounter {
 public:
  int CoinsToFly(int coinAmount) const override { return Count(coinAmount); }
  /// 2 up to an amount of 2, 10 from 10 on, and 3 to 6 for 3 to 9.
  static int Count(int coinAmount) { return Interpolated(coinAmount, 2, 10, 2, 10, 1, 14); }

  /// Writes GameData.Coins into the counter ("N0").
  void Refresh();
  void Awake() override;
  void Start() override { Refresh(); }

 private:
  Subscription packBought_;
};

}  // namespace vx
