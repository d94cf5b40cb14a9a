#pragma once
// SDL2_mixer on the default audio device: short clips decoded at load onto a pool of effect
// channels, long ones (music) streamed from memory through the one music stream.
#include "platform/audio/AudioBackend.h"

#include <memory>
#include <vector>

namespace vx {

class SdlAudioBackend final : public AudioBackend {
 public:
  /// Opens the device; null (with one log line) when there is none.
  static std::unique_ptr<SdlAudioBackend> Open(int effectChannels = 16);
  ~SdlAudioBackend() override;

  const char* name() const override { return "sdl-mixer"; }
  std::shared_ptr<AudioClip> LoadClip(std::string_view resourceName) override;
  void PlayEffect(AudioOwner owner, const std::shared_ptr<AudioClip>& clip, float volume,
                  float pitch) override;
  void StopEffects(AudioOwner owner) override;
  void PauseEffects(AudioOwner owner, bool paused) override;
  void PlayMusic(AudioOwner owner, const std::shared_ptr<AudioClip>& clip, bool loop, float volume,
                 double startSeconds) override;
  void StopMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void SetMusicVolume(float volume) override;
  void SetMusicPosition(double seconds) override;
  double MusicPosition() const override;
  AudioOwner MusicOwner() const override;
  bool MusicPlaying() const override;
  bool MusicPaused() const override;

  struct Clip;

 private:
  SdlAudioBackend() = default;

  /// Every clip handed out, so that closing can free what the mixer holds for them.
  std::vector<std::weak_ptr<Clip>> clips_;
  std::vector<AudioOwner> channelOwner_;
  std::shared_ptr<AudioClip> music_;
  AudioOwner musicOwner_ = 0;
};

}  // namespace vx
