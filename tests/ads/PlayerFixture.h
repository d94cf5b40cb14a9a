#pragma once
// The scripted advert SDK with the device a player holds: silent audio that counts the clips it
// is asked for, haptics that record their pulses, fresh input and the "," thousands separator.
#include "ads/AdsFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/device/Haptics.h"
#include "platform/input/Input.h"
#include "platform/ui/NumberFormat.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace vx::test {

class PlayerFixture : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    silent_ = &Audio::UseSilent();
    haptics_ = &Haptics::UseRecording();
    SetThousandsSeparator(",");
    Input::Reset();
  }
  void TearDown() override {
    Input::Reset();
    AdsFixture::TearDown();
    Audio::SetBackend(nullptr);
    Haptics::SetBackend(nullptr);
    SetThousandsSeparator("");
  }

  /// The save file on disk.
  nlohmann::json Saved() { return nlohmann::json::parse(ReadFile(dataFolder() / "data" / "flag.json")); }
  int Played(std::string_view sound) const { return silent_->CountEffects(sound); }
  int Pulses(HapticKind kind) const {
    int n = 0;
    for (HapticKind k : haptics_->kinds()) n += k == kind ? 1 : 0;
    return n;
  }

  SilentAudioBackend* silent_ = nullptr;
  RecordingHaptics* haptics_ = nullptr;
};

}  // namespace vx::test
