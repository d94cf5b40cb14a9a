#include "services/AudioManager.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/device/Haptics.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace vx {
namespace {

class AudioManagerTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    audio_ = &Audio::UseSilent();
    haptics_ = &Haptics::UseRecording();
  }
  void TearDown() override {
    GameFixture::TearDown();
    Audio::SetBackend(nullptr);
    Haptics::SetBackend(nullptr);
  }
  /// The service after its first frame (music started), with the record cleared.
  AudioManager* Manager() {
    AudioManager* m = AudioManager::Instance();
    Frames(1);
    audio_->ClearPlayed();
    return m;
  }

  SilentAudioBackend* audio_ = nullptr;
  RecordingHaptics* haptics_ = nullptr;
};

TEST_F(AudioManagerTest, InstanceBuildsItsTwoSourcesAndStartsTheMusicLooping) {
  AudioManager* m = AudioManager::Instance();
  EXPECT_EQ(m->gameObject()->name(), "AudioManager");
  ASSERT_NE(m->gameObject()->FindChild("SfxSource"), nullptr);
  ASSERT_NE(m->gameObject()->FindChild("MusicSource"), nullptr);
  EXPECT_EQ(m->sfxSource, m->gameObject()->FindChild("SfxSource")->GetComponent<AudioSource>());
  Frames(1);
  EXPECT_EQ(audio_->musicName(), "Music");
  EXPECT_TRUE(audio_->musicLoops());
  EXPECT_TRUE(m->musicSource->isPlaying());
}

// Each step: seconds to advance (in 1/60 s frames) before asking for the sound.
struct GuardCase {
  const char* name;
  std::vector<std::pair<double, std::string>> steps;
  std::vector<std::string> heard;
};

TEST_F(AudioManagerTest, RepeatGuardPlaysASoundOncePerFrameWindow) {
  const std::vector<GuardCase> cases = {
      {"same frame twice", {{0, "Pop"}, {0, "Pop"}}, {"Pop"}},
      {"0.1 s apart", {{0, "Pop"}, {0.1, "Pop"}}, {"Pop", "Pop"}},
      {"two frames apart is inside 0.05 s", {{0, "Pop"}, {2 / 60.0, "Pop"}}, {"Pop"}},
      {"four frames apart is past 0.05 s", {{0, "Pop"}, {4 / 60.0, "Pop"}}, {"Pop", "Pop"}},
      {"another name in the same frame", {{0, "Pop"}, {0, "WaterDrop"}}, {"Pop", "WaterDrop"}},
      // The guard only remembers the latest clip.
      {"interleaved names", {{0, "Pop"}, {0, "WaterDrop"}, {0, "Pop"}}, {"Pop", "WaterDrop", "Pop"}},
      {"many in one frame", {{0, "Point"}, {0, "Point"}, {0, "Point"}, {0, "Point"}}, {"Point"}},
  };
  AudioManager* m = Manager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Advance(1);  // well past any earlier play
    audio_->ClearPlayed();
    for (const auto& [wait, id] : c.steps) {
      if (wait > 0) Advance(wait);
      m->PlayAudio(id, 1);
    }
    EXPECT_EQ(audio_->EffectNames(), c.heard);
  }
}

TEST_F(AudioManagerTest, SwitchesHaveTheirDefaultsAndPersist) {
  EXPECT_TRUE(AudioManager::SfxOn());
  EXPECT_FALSE(AudioManager::MuteMusic());
  EXPECT_TRUE(AudioManager::Vibration());
  AudioManager* m = Manager();
  EXPECT_FALSE(m->ToggleSfx());
  EXPECT_TRUE(m->ToggleMuteMusic());
  EXPECT_FALSE(m->ToggleVibration());
  EXPECT_EQ(Prefs::GetInt("sfx", -1), 0);
  EXPECT_EQ(Prefs::GetInt("muteMusic", -1), 1);
  EXPECT_EQ(Prefs::GetInt("vibration", -1), 0);

  Prefs::Close();
  Prefs::Open(dataFolder() / "prefs.json");
  EXPECT_FALSE(AudioManager::SfxOn());
  EXPECT_TRUE(AudioManager::MuteMusic());
  EXPECT_FALSE(AudioManager::Vibration());
}

TEST_F(AudioManagerTest, SfxOffStopsEffectsEvenWithAnUnmutedSource) {
  Prefs::SetInt("sfx", 0);
  AudioManager* m = Manager();
  m->sfxSource->SetMute(false);
  m->PlayAudio("Pop");
  m->PlayButton();
  EXPECT_TRUE(audio_->EffectNames().empty());

  AudioManager::SetSfxOn(true);  // the settings screen's way: the switch alone
  Advance(0.1);
  m->PlayAudio("Pop");
  EXPECT_EQ(audio_->EffectNames(), std::vector<std::string>{"Pop"});
}

TEST_F(AudioManagerTest, SwitchesStoredOffMuteTheSourcesAtCreation) {
  Prefs::SetInt("sfx", 0);
  Prefs::SetInt("muteMusic", 1);
  AudioManager* m = Manager();
  EXPECT_TRUE(m->sfxSource->mute());
  EXPECT_TRUE(m->musicSource->mute());
  EXPECT_EQ(audio_->musicVolume(), 0.0f);
  EXPECT_FALSE(m->ToggleMuteMusic());
  EXPECT_EQ(audio_->musicVolume(), 1.0f);
}

TEST_F(AudioManagerTest, VibrateMapsEachKindAndIsSilentWhenSwitchedOff) {
  AudioManager* m = Manager();
  const std::vector<std::pair<VibrationType, HapticKind>> kinds = {
      {VibrationType::Selection, HapticKind::Selection},
      {VibrationType::Light, HapticKind::Light},
      {VibrationType::Medium, HapticKind::Medium},
      {VibrationType::Heavy, HapticKind::Heavy}};
  for (const auto& [type, kind] : kinds) {
    haptics_->Clear();
    m->Vibrate(type);
    EXPECT_EQ(haptics_->kinds(), std::vector<HapticKind>{kind});
  }

  AudioManager::SetVibration(false);
  haptics_->Clear();
  for (auto type : {VibrationType::Selection, VibrationType::Light, VibrationType::Medium,
                    VibrationType::Heavy, VibrationType::Win}) {
    m->Vibrate(type);
  }
  m->PlayButton();
  Advance(0.5);
  EXPECT_TRUE(haptics_->pulses().empty());
}

TEST_F(AudioManagerTest, WinPatternIsThreeLightPulsesWithItsPauses) {
  AudioManager* m = Manager();
  haptics_->Clear();
  const double start = Time::time();
  m->Vibrate(VibrationType::Win);
  Advance(0.5);
  ASSERT_EQ(haptics_->kinds(), std::vector<HapticKind>(3, HapticKind::Light));
  const auto& p = haptics_->pulses();
  EXPECT_DOUBLE_EQ(p[0].time, start);
  // Routine waits resume on the first frame past their time (frames of 1/60 s).
  EXPECT_NEAR(p[1].time - p[0].time, 0.04, 1 / 60.0);
  EXPECT_NEAR(p[2].time - p[1].time, 0.075, 1 / 60.0);
}

TEST_F(AudioManagerTest, DesktopHapticsLogEachKind) {
  AudioManager* m = Manager();
  Haptics::SetBackend(nullptr);  // the desktop back end
  m->Vibrate(VibrationType::Light);
  m->Vibrate(VibrationType::Medium);
  m->PlayButton();
  EXPECT_EQ(log_.Count("[Haptics] light"), 1);
  EXPECT_EQ(log_.Count("[Haptics] medium"), 1);
  EXPECT_EQ(log_.Count("[Haptics] selection"), 1);
}

TEST_F(AudioManagerTest, ButtonsPlayTheirSoundAndASelectionPulse) {
  AudioManager* m = Manager();
  m->PlayButton();
  m->PlayBackButton();
  EXPECT_EQ(audio_->EffectNames(), (std::vector<std::string>{"Button", "Back"}));
  EXPECT_EQ(haptics_->kinds(), std::vector<HapticKind>(2, HapticKind::Selection));
}

TEST_F(AudioManagerTest, MissingClipIsCachedAsMissingLoggedOnceAndSilent) {
  AudioManager* m = Manager();
  const int loadsBefore = audio_->loadCount();
  for (int i = 0; i < 3; ++i) {
    m->PlayAudio("NoSuchSound");
    m->PlayAudio("Pop");  // moves the latest clip away so the cache, not the guard, is used
    Advance(0.1);
  }
  EXPECT_EQ(audio_->loadCount() - loadsBefore, 2);  // one per name
  EXPECT_EQ(log_.Count("[AudioManager] no sound clip 'NoSuchSound'"), 1);
  EXPECT_EQ(audio_->EffectNames(), std::vector<std::string>(3, "Pop"));
  EXPECT_EQ(m->LoadAudio("NoSuchSound"), nullptr);
}

TEST_F(AudioManagerTest, MusicRewindsStopsPausesAndReportsTheTimeLeft) {
  AudioManager* m = Manager();
  AudioSource* music = m->musicSource;
  ASSERT_NE(music->clip, nullptr);
  const double length = music->clip->length();
  ASSERT_GT(length, 5.0);

  Advance(2);
  EXPECT_NEAR(m->GetRemainingMusicTime(), length - 2, 0.05);
  m->PauseMusic();
  Advance(1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_NEAR(music->time(), 2, 0.05);
  m->ResumeMusic();
  EXPECT_TRUE(music->isPlaying());

  m->ToggleMusic(false);
  EXPECT_FALSE(music->isPlaying());
  Advance(1);
  m->ToggleMusic(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 0, 1e-9);

  m->SetMusic("Harp1");
  EXPECT_EQ(audio_->musicName(), "Harp1");
}

TEST_F(AudioManagerTest, APausedAppHoldsMusicAndEffectsAndDropsNewEffects) {
  AudioManager* m = Manager();
  AudioSource* music = m->musicSource;
  Advance(2);
  m->PlayAudio("Win");
  const AudioOwner sfx = m->sfxSource->id();

  engine().SetPaused(true);
  EXPECT_TRUE(audio_->MusicPaused());
  EXPECT_TRUE(audio_->EffectsPaused(sfx));
  const double at = music->time();
  audio_->ClearPlayed();
  Advance(1);
  m->PlayAudio("Pop");
  EXPECT_TRUE(audio_->EffectNames().empty()) << "an effect asked for in the background is dropped";

  engine().SetPaused(false);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(audio_->EffectsPaused(sfx));
  EXPECT_NEAR(music->time(), at, 1e-9) << "the music goes on where it stopped";
  Advance(0.2);
  m->PlayAudio("Pop");
  EXPECT_EQ(audio_->EffectNames(), std::vector<std::string>{"Pop"});
}

// What the game does to the music while the app is paused is what plays after the resume; the
// resume never restarts music the game itself had paused or stopped.
TEST_F(AudioManagerTest, MusicAfterTheResumeIsWhatTheGameLastAskedFor) {
  struct Case {
    const char* name;
    std::function<void(AudioManager&)> before, during;
    bool playing;
  };
  const auto none = [](AudioManager&) {};
  const std::vector<Case> cases = {
      {"left alone", none, none, true},
      {"paused by the game before", [](AudioManager& m) { m.PauseMusic(); }, none, false},
      {"stopped by the game before", [](AudioManager& m) { m.ToggleMusic(false); }, none, false},
      {"paused by the game during", none, [](AudioManager& m) { m.PauseMusic(); }, false},
      {"stopped during (a rewarded advert opens)", none, [](AudioManager& m) { m.ToggleMusic(false); },
       false},
      {"restarted during (the advert closes)", [](AudioManager& m) { m.ToggleMusic(false); },
       [](AudioManager& m) { m.ToggleMusic(true); }, true},
      {"resumed during", [](AudioManager& m) { m.PauseMusic(); }, [](AudioManager& m) { m.ResumeMusic(); },
       true},
      {"a new clip during", none, [](AudioManager& m) { m.SetMusic("Harp1"); }, true},
  };
  AudioManager* m = Manager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m->ToggleMusic(true);
    c.before(*m);
    engine().SetPaused(true);
    c.during(*m);
    EXPECT_FALSE(m->musicSource->isPlaying()) << "nothing is heard while paused";
    engine().SetPaused(false);
    EXPECT_EQ(m->musicSource->isPlaying(), c.playing);
  }
}

TEST_F(AudioManagerTest, EverySoundOfTheTableHasAClip) {
  AudioManager* m = Manager();
  for (auto name : AudioManager::AllSounds) {
    auto clip = m->LoadAudio(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.0) << name;
  }
  EXPECT_FALSE(log_.Contains("no sound clip"));
}

TEST(ClipLengthTest, ReadsWavHeadersAndRefusesOtherBytes) {
  // 44-byte canonical header: 8000 Hz, mono, 16 bit = 16000 bytes a second; 24000 data bytes.
  std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                                   'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                   0x40, 0x1f, 0, 0, 0x80, 0x3e, 0, 0, 2, 0, 16, 0,
                                   'd', 'a', 't', 'a', 0xc0, 0x5d, 0, 0};
  EXPECT_DOUBLE_EQ(ReadClipLength(wav).value_or(-1), 1.5);
  EXPECT_FALSE(ReadClipLength({'R', 'I', 'F', 'F'}).has_value());
  EXPECT_FALSE(ReadClipLength(std::vector<std::uint8_t>(64, 0)).has_value());
  std::vector<std::uint8_t> noData(wav.begin(), wav.begin() + 36);
  EXPECT_FALSE(ReadClipLength(noData).has_value());
}

// The device path, on SDL's dummy driver: clips decode and the stream runs.
TEST_F(AudioManagerTest, SdlMixerBackendLoadsAndPlaysOnADummyDevice) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = SdlAudioBackend::Open();
  ASSERT_NE(backend, nullptr);
  auto pop = backend->LoadClip("Sounds/Pop");
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->name(), "Pop");
  EXPECT_EQ(backend->LoadClip("Sounds/NoSuchSound"), nullptr);
  backend->PlayEffect(1, pop, 1, 1);
  backend->StopEffects(1);

  auto music = backend->LoadClip("Sounds/Music");
  ASSERT_NE(music, nullptr);
  backend->PlayMusic(2, music, true, 0.5f, 0);
  EXPECT_EQ(backend->MusicOwner(), 2u);
  EXPECT_TRUE(backend->MusicPlaying());
  backend->PauseMusic();
  EXPECT_TRUE(backend->MusicPaused());
  backend->StopMusic();
  EXPECT_EQ(backend->MusicOwner(), 0u);
  backend.reset();
  pop.reset();  // clips may outlive the device
}

}  // namespace
}  // namespace vx
