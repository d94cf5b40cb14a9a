#pragma once
// A sound emitter on an object. PlayOneShot mixes a clip on the effect channels on top of
// whatever the source plays; Play streams `clip` through the back end's one music stream (the
// last source to Play takes it over). A muted source keeps its music running at volume 0 and
// drops new one-shots. Destroying or disabling the source stops what it plays.
#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

#include <memory>

namespace vx {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  /// Recorded with each one-shot; the SDL mixer plays every clip at its own pitch.
  float pitch = 1;

  AudioSource();

  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  void Play();
  /// Stops the music this source streams and its one-shots; the position goes back to 0.
  void Stop();
  void Pause();
  void UnPause();
  /// Holds this source's one-shots in flight where they are, or lets them go on.
  void PauseEffects(bool paused);
  /// Streaming `clip` and not paused.
  bool isPlaying() const;
  /// Seconds into `clip`: the stream position while this source owns it, else the position
  /// the next Play starts from.
  double time() const;
  void SetTime(double seconds);

  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

  AudioOwner id() const { return id_; }

  void OnDisable() override;

 private:
  bool OwnsMusic() const;
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

  AudioOwner id_;
  float volume_ = 1;
  bool mute_ = false;
  double startAt_ = 0;
};

}  // namespace vx
