#include "platform/audio/SilentAudioBackend.h"

#include "platform/storage/ResourceStore.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace vx {

std::shared_ptr<AudioClip> SilentAudioBackend::LoadClip(std::string_view resourceName) {
  ++loads_;
  auto file = FindClipFile(resourceName);
  if (!file) return nullptr;
  double length = 0;
  if (auto bytes = ResourceStore::Instance().ReadBytes(file->resource)) {
    length = ReadClipLength(*bytes).value_or(0);
  }
  return std::make_shared<AudioClip>(file->name, length);
}

void SilentAudioBackend::PlayEffect(AudioOwner owner, const std::shared_ptr<AudioClip>& clip,
                                    float volume, float pitch) {
  if (!clip) return;
  played_.push_back({Played::Kind::Effect, clip->name(), Time::time(), Time::unscaledTime(),
                     Time::frameCount(), owner, volume, pitch, false});
}

void SilentAudioBackend::StopEffects(AudioOwner) { ++effectStops_; }

void SilentAudioBackend::PauseEffects(AudioOwner owner, bool paused) {
  if (paused) {
    pausedEffects_.insert(owner);
  } else {
    pausedEffects_.erase(owner);
  }
}

void SilentAudioBackend::PlayMusic(AudioOwner owner, const std::shared_ptr<AudioClip>& clip,
                                   bool loop, float volume, double startSeconds) {
  if (!clip) return;
  music_ = clip;
  musicOwner_ = owner;
  loop_ = loop;
  paused_ = false;
  musicVolume_ = volume;
  positionAtMark_ = startSeconds;
  markTime_ = Time::unscaledTime();
  played_.push_back({Played::Kind::Music, clip->name(), Time::time(), Time::unscaledTime(),
                     Time::frameCount(), owner, volume, 1, loop});
}

void SilentAudioBackend::StopMusic() {
  music_.reset();
  musicOwner_ = 0;
  paused_ = false;
}

void SilentAudioBackend::PauseMusic() {
  if (!music_ || paused_) return;
  positionAtMark_ = RawPosition();
  paused_ = true;
}

void SilentAudioBackend::ResumeMusic() {
  if (!music_ || !paused_) return;
  paused_ = false;
  markTime_ = Time::unscaledTime();
}

void SilentAudioBackend::SetMusicPosition(double seconds) {
  if (!music_) return;
  positionAtMark_ = std::max(0.0, seconds);
  markTime_ = Time::unscaledTime();
}

double SilentAudioBackend::RawPosition() const {
  return paused_ ? positionAtMark_ : positionAtMark_ + (Time::unscaledTime() - markTime_);
}

double SilentAudioBackend::MusicPosition() const {
  if (!music_) return 0;
  const double raw = RawPosition();
  const double length = music_->length();
  if (length <= 0) return raw;
  return loop_ ? std::fmod(raw, length) : std::min(raw, length);
}

bool SilentAudioBackend::MusicPlaying() const {
  if (!music_ || paused_) return false;
  return loop_ || music_->length() <= 0 || RawPosition() < music_->length();
}

std::vector<std::string> SilentAudioBackend::EffectNames() const {
  std::vector<std::string> out;
  for (const auto& p : played_) {
    if (p.kind == Played::Kind::Effect) out.push_back(p.name);
  }
  return out;
}

int SilentAudioBackend::CountEffects(std::string_view name) const {
  return static_cast<int>(std::count_if(played_.begin(), played_.end(), [&](const Played& p) {
    return p.kind == Played::Kind::Effect && p.name == name;
  }));
}

}  // namespace vx
