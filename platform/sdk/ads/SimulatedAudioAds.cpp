#include "platform/sdk/ads/SimulatedAudioAds.h"

#include "platform/log/Log.h"

namespace vx {

SimulatedAudioAds::SimulatedAudioAds(bool initialized) : initialized_(initialized) { SetCurrent(this); }

SimulatedAudioAds::~SimulatedAudioAds() {
  if (Current() == this) SetCurrent(nullptr);
}

void SimulatedAudioAds::OnApplicationPause(bool paused) {
  calls_.push_back(paused);
  paused_ = paused;
  Log::Debug("[AudioAds] application pause: {}", paused);
}

}  // namespace vx
