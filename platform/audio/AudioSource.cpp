#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"

#include <algorithm>

namespace vx {

namespace {
AudioOwner NextOwner() {
  static AudioOwner next = 1;
  return next++;
}
}  // namespace

AudioSource::AudioSource() : id_(NextOwner()) {}

bool AudioSource::OwnsMusic() const { return Audio::Backend().MusicOwner() == id_; }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (OwnsMusic()) Audio::Backend().SetMusicVolume(EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (OwnsMusic()) Audio::Backend().SetMusicVolume(EffectiveVolume());
}

void AudioSource::Play() {
  if (!clip) return;
  Audio::Backend().PlayMusic(id_, clip, loop, EffectiveVolume(), startAt_);
  startAt_ = 0;
}

void AudioSource::Stop() {
  auto& backend = Audio::Backend();
  if (OwnsMusic()) backend.StopMusic();
  backend.StopEffects(id_);
  startAt_ = 0;
}

void AudioSource::Pause() {
  if (OwnsMusic()) Audio::Backend().PauseMusic();
}

void AudioSource::UnPause() {
  if (OwnsMusic()) Audio::Backend().ResumeMusic();
}

void AudioSource::PauseEffects(bool paused) { Audio::Backend().PauseEffects(id_, paused); }

bool AudioSource::isPlaying() const { return OwnsMusic() && Audio::Backend().MusicPlaying(); }

double AudioSource::time() const { return OwnsMusic() ? Audio::Backend().MusicPosition() : startAt_; }

void AudioSource::SetTime(double seconds) {
  if (OwnsMusic()) {
    Audio::Backend().SetMusicPosition(seconds);
  } else {
    startAt_ = std::max(0.0, seconds);
  }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || mute_) return;
  Audio::Backend().PlayEffect(id_, oneShot, volume_ * volumeScale, pitch);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace vx
