#pragma once
// The audio-advert SDK: it plays audio adverts over the game and must be told when a full-screen
// advert covers the game.
namespace vx {

class AudioAds {
 public:
  virtual ~AudioAds() = default;
  /// The SDK chosen at start-up, or null when there is none.
  static AudioAds* Current();
  static void SetCurrent(AudioAds* sdk);

  virtual bool IsInitialized() const = 0;
  /// True while something else covers the game (the SDK holds its own audio adverts).
  virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace vx
