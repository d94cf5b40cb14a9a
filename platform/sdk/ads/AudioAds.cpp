#include "platform/sdk/ads/AudioAds.h"

namespace vx {

namespace {
AudioAds* g_current = nullptr;
}

AudioAds* AudioAds::Current() { return g_current; }
void AudioAds::SetCurrent(AudioAds* sdk) { g_current = sdk; }

}  // namespace vx
