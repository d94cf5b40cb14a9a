#pragma once
// The game-wide sound and vibration service: effects by name with a repeat guard, the music
// player, haptic pulses, and the three switches kept as preferences.
#include "core/Singleton.h"
#include "platform/audio/AudioClip.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vx {

class AudioSource;

enum class VibrationType { Selection = 0, Light = 1, Medium = 2, Heavy = 3, Win = 4 };

class AudioManager : public Singleton<AudioManager> {
 public:
  /// The sound effects the game plays (clips "Sounds/<name>" in the resource store).
  struct Sound {
    static constexpr std::string_view Button = "Button";
    static constexpr std::string_view Back = "Back";
    static constexpr std::string_view Pop = "Pop";
    static constexpr std::string_view WaterDrop = "WaterDrop";
    static constexpr std::string_view Hint = "Hint";
    static constexpr std::string_view Win = "Win";
    static constexpr std::string_view Lose = "Lose";
    static constexpr std::string_view Intro = "Intro";
    static constexpr std::string_view Point = "Point";
    static constexpr std::string_view MapUnlock = "MapUnlock";
    static constexpr std::string_view TabSelect = "TabSelect";
    static constexpr std::string_view Harp1 = "Harp1";
    static constexpr std::string_view Harp2 = "Harp2";
    static constexpr std::string_view Gift = "Gift";
    static constexpr std::string_view GiftAppear = "GiftAppear";
    static constexpr std::string_view GiftClaim = "GiftClaim";
    static constexpr std::string_view DrumRoll = "DrumRoll";
    static constexpr std::string_view GiftOld = "Gift_old";
    static constexpr std::string_view Success = "Success";
    static constexpr std::string_view Click = "Click";
    static constexpr std::string_view SkinClaimed = "SkinClaimed";
    static constexpr std::string_view SkinUnlockIntro = "SkinUnlockIntro";
    static constexpr std::string_view SkinsOpen = "SkinsOpen";
  };
  static constexpr std::string_view AllSounds[] = {
      Sound::Button, Sound::Back, Sound::Pop, Sound::WaterDrop, Sound::Hint, Sound::Win,
      Sound::Lose, Sound::Intro, Sound::Point, Sound::MapUnlock, Sound::TabSelect, Sound::Harp1,
      Sound::Harp2, Sound::Gift, Sound::GiftAppear, Sound::GiftClaim, Sound::DrumRoll,
      Sound::GiftOld, Sound::Success, Sound::Click, Sound::SkinClaimed, Sound::SkinUnlockIntro,
      Sound::SkinsOpen};

  /// Folder of the clips in the resource store.
  static constexpr std::string_view ClipFolder = "Sounds/";

  // ---- Set with the object (the scene builder may change them before the first frame) ----
  /// Played looping from the first frame; empty for no music.
  std::string startMusic = "Music";
  /// Sources placed with the object; made as children "SfxSource"/"MusicSource" when it has none.
  AudioSource* sfxSource = nullptr;
  AudioSource* musicSource = nullptr;

  void Awake() override;
  void Start() override;
  /// The application paused (minimised, out of focus, in the background): the music and the
  /// effects in flight hold where they are and go on at the resume. Effects asked for meanwhile
  /// are dropped; what the game does to the music meanwhile is what plays after the resume.
  void OnApplicationPause(bool paused) override;

  void Initialize();
  void PlayAudio(std::string_view id, float pitch = 1);
  /// The clip named `id`, cached (also when missing: then null, logged once).
  std::shared_ptr<AudioClip> LoadAudio(std::string_view id);
  void PreloadAudio(std::string_view id) { LoadAudio(id); }
  void PlayButton();
  void PlayBackButton();
  /// Stops the effects.
  void Stop();

  void SetMusic(std::string_view id);
  void PauseMusic();
  void ResumeMusic();
  /// Rewinds the music, then plays it (true) or stops it (false).
  void ToggleMusic(bool value);
  /// Length of the music clip minus the position, in seconds.
  float GetRemainingMusicTime() const;

  bool ToggleSfx();
  /// The effects switch as a player flips it: stored, and the effect source follows at once
  /// (audible again after a start with sound off; off also cuts the effects in flight).
  void SwitchSfx(bool on);
  bool ToggleMuteMusic();
  bool ToggleVibration();

  static bool SfxOn();
  /// Writes the switch only; PlayAudio reads it on every call.
  static void SetSfxOn(bool on);
  static bool MuteMusic();
  static void SetMuteMusic(bool mute);
  static bool Vibration();
  static void SetVibration(bool on);

  void Vibrate(VibrationType vibration);

  const std::shared_ptr<AudioClip>& latestClip() const { return latestClip_; }
  double latestPlayTime() const { return latestPlayTime_; }

 private:
  Routine WinPattern();
  /// Music started while the application is paused waits for the resume.
  void HoldWhilePaused(AudioSource& music);
  AudioSource* LiveSfx() const;
  AudioSource* LiveMusic() const;

  std::shared_ptr<AudioClip> latestClip_;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> loadedClips_;
  double latestPlayTime_ = 0;
  bool appPaused_ = false;
  /// While the application is paused: whether the music plays again at the resume.
  bool musicOnResume_ = false;
  Handle<AudioSource> sfxHandle_;
  Handle<AudioSource> musicHandle_;
};

}  // namespace vx
