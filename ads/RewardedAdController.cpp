#include "ads/RewardedAdController.h"

#include "ads/SingleInstance.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/sdk/ads/DirectAds.h"

namespace vx {

RewardedAdController* RewardedAdController::Instance() { return LiveInstance<RewardedAdController>(); }

void RewardedAdController::Awake() { RegisterLiveInstance(this); }

void RewardedAdController::OnDestroy() {
  FullScreenAdController::OnDestroy();
  UnregisterLiveInstance(this);
}

void RewardedAdController::ShowAd(std::function<void()> onAdReward, std::function<void()> onAdClosed,
                                 std::function<void()> onShowFailed) {
  onAdReward_ = std::move(onAdReward);
  onAdClosed_ = std::move(onAdClosed);
  onShowFailed_ = std::move(onShowFailed);
  if (!CurrentAd) {
    Log::Warning("[{}] ShowAd called with no ad ready; invoking close callback and reloading.", AdLabel());
    OnAdShowFailedHook();
    LoadAd();
    return;
  }
  auto reward = std::make_shared<Reward>();
  reward_ = reward;
  Handle<RewardedAdController> self(this);
  ShowCurrent([self, reward](const AdReward&) {
    reward->earned = true;
    DirectAds::RunOnMainThread([self, reward] {
      if (RewardedAdController* me = self.Get()) me->Deliver(reward);
    });
  });
}

void RewardedAdController::Deliver(const std::shared_ptr<Reward>& reward) {
  if (reward != reward_ || reward->delivered) return;
  reward->delivered = true;
  if (onAdReward_) onAdReward_();
}

void RewardedAdController::OnAdClosedHook() {
  // A reward the SDK reported, even after the close, is handed over before the close is.
  if (reward_ && reward_->earned) Deliver(reward_);
  reward_ = nullptr;
  onAdReward_ = nullptr;
  onShowFailed_ = nullptr;
  if (auto closed = std::exchange(onAdClosed_, nullptr)) closed();
  AdShown();
}

void RewardedAdController::OnAdShowFailedHook() {
  // Nothing was on screen, so nothing was watched: the showing ends without a reward.
  reward_ = nullptr;
  onAdReward_ = nullptr;
  auto closed = std::exchange(onAdClosed_, nullptr);
  auto failed = std::exchange(onShowFailed_, nullptr);
  if (failed) {
    failed();
  } else if (closed) {
    closed();
  }
  AdShown();
}

}  // namespace vx
