#pragma once
// Plays nothing and records everything: which clip, when, on which source. Clips are found in
// the resource store as the device back end finds them, so a missing sound is missing here too.
// Music time runs with unscaled engine time.
#include "platform/audio/AudioBackend.h"

#include <set>
#include <string>
#include <vector>

namespace vx {

class SilentAudioBackend final : public AudioBackend {
 public:
  struct Played {
    enum class Kind { Effect, Music } kind;
    std::string name;
    double time;          ///< scaled engine time
    double unscaledTime;
    std::int64_t frame;
    AudioOwner owner;
    float volume;
    float pitch;
    bool loop;
  };

  const char* name() const override { return "silent"; }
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
  void SetMusicVolume(float volume) override { musicVolume_ = volume; }
  void SetMusicPosition(double seconds) override;
  double MusicPosition() const override;
  AudioOwner MusicOwner() const override { return music_ ? musicOwner_ : 0; }
  bool MusicPlaying() const override;
  bool MusicPaused() const override { return music_ && paused_; }

  // ---- What happened ----
  const std::vector<Played>& played() const { return played_; }
  /// Names of the effects played, in order.
  std::vector<std::string> EffectNames() const;
  int CountEffects(std::string_view name) const;
  void ClearPlayed() { played_.clear(); }
  /// LoadClip calls so far (a cache above should make one per name).
  int loadCount() const { return loads_; }
  int effectStops() const { return effectStops_; }
  /// Whether the owner's effects are held by PauseEffects.
  bool EffectsPaused(AudioOwner owner) const { return pausedEffects_.count(owner) > 0; }
  /// Name of the loaded music clip, empty when none.
  std::string musicName() const { return music_ ? music_->name() : std::string(); }
  float musicVolume() const { return musicVolume_; }
  bool musicLoops() const { return loop_; }

 private:
  double RawPosition() const;

  std::vector<Played> played_;
  int loads_ = 0;
  int effectStops_ = 0;
  std::set<AudioOwner> pausedEffects_;
  std::shared_ptr<AudioClip> music_;
  AudioOwner musicOwner_ = 0;
  bool loop_ = false;
  bool paused_ = false;
  float musicVolume_ = 1;
  double positionAtMark_ = 0;  ///< music position when markTime_ was taken
  double markTime_ = 0;        ///< unscaled time of the last start, resume or seek
};

}  // namespace vx
