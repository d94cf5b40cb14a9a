#pragma once
// The direct network's rewarded advert. The reward reaches its caller before the close does, even
// when the SDK's close overtakes the reward on the way to the main thread.
#include "ads/FullScreenAdController.h"
#include "platform/core/Event.h"

#include <atomic>
#include <functional>
#include <memory>

namespace vx {

class RewardedAdController final : public FullScreenAdController {
 public:
  static RewardedAdController* Instance();

  /// Shows the held advert; `onAdReward` runs on the main thread once it was watched to the end.
  /// Without an advert `onAdClosed` runs at once and a load starts. When `onShowFailed` is given it
  /// runs instead of `onAdClosed` for a showing the SDK could not display.
  void ShowAd(std::function<void()> onAdReward, std::function<void()> onAdClosed,
              std::function<void()> onShowFailed = {});

  /// After a load; after a close or a failed show.
  Event<> AdReady;
  Event<> AdShown;

  void Awake() override;
  void OnDestroy() override;

 protected:
  const char* AdLabel() const override { return "RewardedAd"; }
  AdFormat Format() const override { return AdFormat::Rewarded; }
  void OnAdLoadedSuccess() override { AdReady(); }
  void OnAdClosedHook() override;
  void OnAdShowFailedHook() override;

 private:
  /// One showing's reward: earned on the SDK's thread, delivered once on the main thread.
  struct Reward {
    std::atomic<bool> earned{false};
    bool delivered = false;
  };
  void Deliver(const std::shared_ptr<Reward>& reward);

  std::function<void()> onAdReward_;
  std::function<void()> onAdClosed_;
  std::function<void()> onShowFailed_;
  std::shared_ptr<Reward> reward_;
};

}  // namespace vx
