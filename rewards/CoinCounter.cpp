#include "rewards/CoinCounter.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/ParticleAttractor.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "rewards/ScreenPoint.h"
#include "services/AudioManager.h"

#include <memory>

namespace vx {

int CoinCounter::Interpolated(int coinAmount, int lowBound, int highBound, int minCoins, int maxCoins,
                              int offset, int span) {
  if (coinAmount <= lowBound) return minCoins;
  if (coinAmount >= highBound) return maxCoins;
  const float t = Clamp01(static_cast<float>(coinAmount - offset) / static_cast<float>(span));
  const float a = static_cast<float>(minCoins);
  const float b = static_cast<float>(maxCoins);
  return static_cast<int>(a + (b - a) * t);
}

void CoinCounter::PlayAnimation(int coinAmount, int previousAmount, float xPositionOfParticleSpawn,
                                float yPositionOfParticleSpawn) {
  xPositionOfParticleSpawn_ = xPositionOfParticleSpawn;
  yPositionOfParticleSpawn_ = yPositionOfParticleSpawn;
  if (coinAmount <= 0) {
    // Nothing to fly: the emission interval would be endless. Show the total and finish.
    WriteCounter(GameManager::GameData().Coins);
    StartRoutine(Finish());
    return;
  }
  auto run = std::make_shared<Run>();
  run->previousAmount = previousAmount;
  run->amountToSpawn = CoinsToFly(coinAmount);
  run->coinIncreaseAmount = coinAmount / run->amountToSpawn;

  if (particleAttractor && coinsIcon) {
    ScreenPoint::Place(particleAttractor->gameObject(), ScreenPoint::Of(coinsIcon->gameObject()));
  }
  if (particleAttractor) {
    Handle<CoinCounter> self(this);
    particleAttractor->onAttracted.Clear();
    particleAttractor->onAttracted.Add([self, run] {
      if (CoinCounter* c = self.Get()) c->OnLanding(*run);
    });
  }
  if (uiCoinParticle) ScreenPoint::Place(uiCoinParticle, {xPositionOfParticleSpawn, yPositionOfParticleSpawn});
  StartRoutine(Emit(run->amountToSpawn, 0.25f / static_cast<float>(coinAmount)));
}

Routine CoinCounter::Emit(int count, float interval) {
  for (int i = 0; i < count; ++i) {
    if (coinParticleSystem) coinParticleSystem->Emit(1);
    co_await WaitSeconds(interval);
  }
}

void CoinCounter::OnLanding(Run& run) {
  ++spawnedCoinCount_;
  AudioManager* audio = AudioManager::Instance();
  audio->PlayAudio(AudioManager::Sound::Pop, 1);
  audio->Vibrate(VibrationType::Selection);

  const int total = GameManager::GameData().Coins;
  run.previousAmount += run.coinIncreaseAmount;
  if (run.previousAmount >= total) run.previousAmount = total;
  if (spawnedCoinCount_ == run.amountToSpawn) {
    run.previousAmount = total;
    spawnedCoinCount_ = 0;
    StartRoutine(Finish());
  }
  WriteCounter(run.previousAmount);
}

void CoinCounter::WriteCounter(long long value) {
  if (counterText) counterText->text = FormatN0(value);
}

Routine CoinCounter::Finish() {
  co_await WaitSeconds(FinishDelay);
  if (!AnimationCompleted.Empty()) AnimationCompleted();
}

}  // namespace vx
