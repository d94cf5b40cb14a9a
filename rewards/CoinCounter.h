#pragma once
// A coin counter that counts up as coin particles land on it. The coins are credited by the
// caller before a run starts; a run only animates the label, from the old total to
// GameData.Coins, which it always ends on. The two counters of the game differ only in how many
// coins they fly for an amount (CoinsToFly).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "rewards/ICoinComponent.h"

namespace vx {

class GameObject;
class Image;
class ParticleAttractor;
class ParticleSystem;
class Text;

class CoinCounter : public Component, public ICoinComponent {
 public:
  /// Seconds between the last landing and AnimationCompleted.
  static constexpr float FinishDelay = 1.0f;

  /// Raised FinishDelay after the last coin of a run lands.
  Event<> AnimationCompleted;

  // ---- Set by the scene builder ----
  ParticleSystem* coinParticleSystem = nullptr;
  /// The landing point; moved onto the coin icon before each run.
  ParticleAttractor* particleAttractor = nullptr;
  /// The emitter's object; moved onto the run's origin.
  GameObject* uiCoinParticle = nullptr;
  Image* coinsIcon = nullptr;
  /// The counter label.
  Text* counterText = nullptr;

  /// Counts up from `previousAmount` by `coinAmount`, the coins flying out of the screen point
  /// (x, y). An amount of 0 or less flies nothing and only snaps the label to the total.
  void PlayAnimation(int coinAmount, int previousAmount, float xPositionOfParticleSpawn,
                     float yPositionOfParticleSpawn);
  /// Coins flown for `coinAmount` by this counter.
  virtual int CoinsToFly(int coinAmount) const = 0;

  /// Coins landed in the current run (shared by overlapping runs).
  int spawnedCoinCount() const { return spawnedCoinCount_; }
  Vec2 particleSpawn() const { return {xPositionOfParticleSpawn_, yPositionOfParticleSpawn_}; }

 protected:
  /// `minCoins` for amounts up to `lowBound`, `maxCoins` from `highBound` on, and in between
  /// minCoins + (maxCoins - minCoins) * clamp01((amount - offset) / span), in single precision,
  /// truncated.
  static int Interpolated(int coinAmount, int lowBound, int highBound, int minCoins, int maxCoins,
                          int offset, int span);

 private:
  struct Run {
    int previousAmount = 0;
    int coinIncreaseAmount = 0;
    int amountToSpawn = 0;
  };
  void OnLanding(Run& run);
  void WriteCounter(long long value);
  Routine Emit(int count, float interval);
  Routine Finish();

  float xPositionOfParticleSpawn_ = 0;
  float yPositionOfParticleSpawn_ = 0;
  int spawnedCoinCount_ = 0;
};

}  // namespace vx
