#pragma once
#include "rewards/CoinCounter.h"

namespace vx {

/// The coin counter of the level-complete screen: 20 to 40 coins a run.
class CoinsComponent : public CoinCounter {
 public:
  int CoinsToFly(int coinAmount) const override { return Count(coinAmount); }
  /// 20 up to an amount of 20, 40 from 40 on, and 25 to 34 for 21 to 39.
  static int Count(int coinAmount) { return Interpolated(coinAmount, 20, 40, 20, 40, 10, 40); }
};

}  // namespace vx
