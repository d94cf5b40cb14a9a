#include "services/AudioManager.h"

#include "core/PrefKeys.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Haptics.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace vx {

namespace {
constexpr float kMinRepeatGap = 0.05f;

AudioSource* SourceChild(GameObject* parent, const char* name) {
  GameObject* obj = GameObject::Create(name, parent);
  return obj->AddComponent<AudioSource>();
}
}  // namespace

void AudioManager::Awake() {
  Singleton::Awake();
  if (IsRegisteredInstance()) Initialize();
}

void AudioManager::Start() {
  AudioSource* music = LiveMusic();
  if (startMusic.empty() || !music || music->isPlaying()) return;
  music->loop = true;
  SetMusic(startMusic);
}

void AudioManager::OnApplicationPause(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  AudioSource* music = LiveMusic();
  AudioSource* sfx = LiveSfx();
  if (paused) {
    musicOnResume_ = music && music->isPlaying();
    if (musicOnResume_) music->Pause();
    if (sfx) sfx->PauseEffects(true);
    return;
  }
  if (sfx) sfx->PauseEffects(false);
  if (music && musicOnResume_) music->UnPause();
  musicOnResume_ = false;
}

void AudioManager::Initialize() {
  if (gameObject()->childCount() == 0) {
    sfxSource = SourceChild(gameObject(), "SfxSource");
    musicSource = SourceChild(gameObject(), "MusicSource");
  } else {
    // Placed with its sources: take the named children unless the builder set them already.
    if (!sfxSource) {
      if (auto* o = gameObject()->FindChild("SfxSource")) sfxSource = o->GetComponent<AudioSource>();
    }
    if (!musicSource) {
      if (auto* o = gameObject()->FindChild("MusicSource")) musicSource = o->GetComponent<AudioSource>();
    }
    if (!sfxSource || !musicSource) Log::Warning("[AudioManager] audio sources missing");
  }
  sfxHandle_ = Handle<AudioSource>(sfxSource);
  musicHandle_ = Handle<AudioSource>(musicSource);
  if (AudioSource* s = LiveSfx(); s && !SfxOn()) s->SetMute(true);
  if (AudioSource* m = LiveMusic(); m && MuteMusic()) m->SetMute(true);
}

AudioSource* AudioManager::LiveSfx() const { return sfxHandle_.Get(); }
AudioSource* AudioManager::LiveMusic() const { return musicHandle_.Get(); }

void AudioManager::PlayAudio(std::string_view id, float pitch) {
  // A sound asked for in the background would be heard late, out of its moment.
  if (!SfxOn() || appPaused_) return;
  // One sound per name and frame: linked regions or a burst of landing particles ask for the
  // same clip many times at once.
  const float gap = std::min(std::max(Time::deltaTime(), kMinRepeatGap), Time::maximumDeltaTime());
  const double now = Time::time();
  if (latestClip_ && latestClip_->name() == id && now - latestPlayTime_ < gap) return;
  latestPlayTime_ = now;
  auto clip = LoadAudio(id);
  AudioSource* sfx = LiveSfx();
  if (!sfx) return;
  sfx->PlayOneShot(clip);
  sfx->pitch = pitch;
}

std::shared_ptr<AudioClip> AudioManager::LoadAudio(std::string_view id) {
  if (latestClip_ && latestClip_->name() == id) return latestClip_;
  auto it = loadedClips_.find(id);
  if (it == loadedClips_.end()) {
    auto clip = Audio::Backend().LoadClip(std::string(ClipFolder) + std::string(id));
    if (!clip) Log::Warning("[AudioManager] no sound clip '{}'", id);
    it = loadedClips_.emplace(std::string(id), std::move(clip)).first;
  }
  latestClip_ = it->second;
  return latestClip_;
}

void AudioManager::PlayButton() {
  PlayAudio(Sound::Button, 1);
  Vibrate(VibrationType::Selection);
}

void AudioManager::PlayBackButton() {
  PlayAudio(Sound::Back, 1);
  Vibrate(VibrationType::Selection);
}

void AudioManager::Stop() {
  if (AudioSource* s = LiveSfx()) s->Stop();
}

void AudioManager::SetMusic(std::string_view id) {
  AudioSource* m = LiveMusic();
  if (!m) return;
  m->clip = LoadAudio(id);
  m->Play();
  HoldWhilePaused(*m);
}

void AudioManager::PauseMusic() {
  if (AudioSource* m = LiveMusic()) m->Pause();
  musicOnResume_ = false;
}

void AudioManager::ResumeMusic() {
  AudioSource* m = LiveMusic();
  if (!m) return;
  if (appPaused_) {
    musicOnResume_ = true;
  } else {
    m->UnPause();
  }
}

void AudioManager::HoldWhilePaused(AudioSource& music) {
  if (!appPaused_) return;
  music.Pause();
  musicOnResume_ = true;
}

void AudioManager::ToggleMusic(bool value) {
  AudioSource* m = LiveMusic();
  if (!m) return;
  m->SetTime(0);
  if (value) {
    m->Play();
    HoldWhilePaused(*m);
  } else {
    m->Stop();
    musicOnResume_ = false;
  }
}

float AudioManager::GetRemainingMusicTime() const {
  AudioSource* m = LiveMusic();
  if (!m || !m->clip) return 0;
  return static_cast<float>(m->clip->length() - m->time());
}

bool AudioManager::ToggleSfx() {
  const bool on = !SfxOn();
  SetSfxOn(on);
  if (AudioSource* s = LiveSfx()) s->SetMute(!on);
  return on;
}

void AudioManager::SwitchSfx(bool on) {
  SetSfxOn(on);
  AudioSource* s = LiveSfx();
  if (!s) return;
  s->SetMute(!on);
  if (!on) s->Stop();
}

bool AudioManager::ToggleMuteMusic() {
  const bool mute = !MuteMusic();
  SetMuteMusic(mute);
  if (AudioSource* m = LiveMusic()) m->SetMute(mute);
  return mute;
}

bool AudioManager::ToggleVibration() {
  const bool on = !Vibration();
  SetVibration(on);
  return on;
}

bool AudioManager::SfxOn() { return Prefs::GetInt(PrefKey::Sfx, 1) == 1; }
void AudioManager::SetSfxOn(bool on) { Prefs::SetInt(PrefKey::Sfx, on ? 1 : 0); }
bool AudioManager::MuteMusic() { return Prefs::GetInt(PrefKey::MuteMusic, 0) == 1; }
void AudioManager::SetMuteMusic(bool mute) { Prefs::SetInt(PrefKey::MuteMusic, mute ? 1 : 0); }
bool AudioManager::Vibration() { return Prefs::GetInt(PrefKey::Vibration, 1) == 1; }
void AudioManager::SetVibration(bool on) { Prefs::SetInt(PrefKey::Vibration, on ? 1 : 0); }

void AudioManager::Vibrate(VibrationType vibration) {
  if (!Vibration()) return;
  switch (vibration) {
    case VibrationType::Selection: Haptics::SelectionFeedback(); break;
    case VibrationType::Light: Haptics::LightImpact(); break;
    case VibrationType::Medium: Haptics::MediumImpact(); break;
    case VibrationType::Heavy: Haptics::HeavyImpact(); break;
    case VibrationType::Win: StartRoutine(WinPattern()); break;
  }
}

Routine AudioManager::WinPattern() {
  Haptics::LightImpact();
  co_await WaitSeconds(0.04f);
  Haptics::LightImpact();
  co_await WaitSeconds(0.075f);
  Haptics::LightImpact();
}

}  // namespace vx
