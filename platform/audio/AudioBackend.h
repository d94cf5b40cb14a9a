#pragma once
// The sound device as the engine sees it: clips loaded by resource name, a pool of one-shot
// effect channels and one music stream. One implementation plays through SDL2_mixer; the silent
// one records what was played, for tests and headless runs. Main thread only.
#include "platform/audio/AudioClip.h"

#include <memory>
#include <string_view>

namespace vx {

/// Identifies the audio source a sound belongs to, so that stopping one source leaves the
/// others playing. 0 is no source.
using AudioOwner = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  /// Loads "Sounds/Pop" from Sounds/Pop.ogg or Sounds/Pop.wav. Null when neither exists or the
  /// file cannot be decoded (a decode failure logs one line; a missing file does not).
  virtual std::shared_ptr<AudioClip> LoadClip(std::string_view resourceName) = 0;

  // ---- Effects: fire and forget, mixed over each other ----
  /// `volume` 0..1. Pitch other than 1 is recorded but not applied by the mixer.
  virtual void PlayEffect(AudioOwner owner, const std::shared_ptr<AudioClip>& clip, float volume,
                          float pitch) = 0;
  virtual void StopEffects(AudioOwner owner) = 0;
  /// Holds the owner's effects in flight where they are (true) or lets them go on (false).
  virtual void PauseEffects(AudioOwner owner, bool paused) = 0;

  // ---- The music stream: one at a time; playing takes it over from its last owner ----
  virtual void PlayMusic(AudioOwner owner, const std::shared_ptr<AudioClip>& clip, bool loop,
                         float volume, double startSeconds) = 0;
  virtual void StopMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void SetMusicPosition(double seconds) = 0;
  /// Seconds into the current music clip; 0 when none.
  virtual double MusicPosition() const = 0;
  /// The source that last started the music, while it is loaded (playing or paused).
  virtual AudioOwner MusicOwner() const = 0;
  virtual bool MusicPlaying() const = 0;
  virtual bool MusicPaused() const = 0;
};

}  // namespace vx
