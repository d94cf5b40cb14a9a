#pragma once
#include "platform/sdk/ads/AudioAds.h"

#include <vector>

namespace vx {

/// Audio-advert SDK of our own: plays nothing, records and logs the pause notifications.
/// Becomes the current SDK while it lives.
class SimulatedAudioAds final : public AudioAds {
 public:
  explicit SimulatedAudioAds(bool initialized = true);
  ~SimulatedAudioAds() override;
  SimulatedAudioAds(const SimulatedAudioAds&) = delete;
  SimulatedAudioAds& operator=(const SimulatedAudioAds&) = delete;

  bool IsInitialized() const override { return initialized_; }
  void OnApplicationPause(bool paused) override;

  void SetInitialized(bool value) { initialized_ = value; }
  bool paused() const { return paused_; }
  /// Every pause notification received, in order.
  const std::vector<bool>& pauseCalls() const { return calls_; }

 private:
  bool initialized_;
  bool paused_ = false;
  std::vector<bool> calls_;
};

}  // namespace vx
