#include "platform/audio/SdlAudioBackend.h"

#include "platform/log/Log.h"
#include "platform/storage/ResourceStore.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace vx {

namespace {
// Clips above this are music: decoding them whole would hold megabytes of samples.
constexpr std::size_t kStreamAbove = 512 * 1024;

int MixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

struct SdlAudioBackend::Clip final : AudioClip {
  Clip(std::string name, double length, std::vector<std::uint8_t> data)
      : AudioClip(std::move(name), length), bytes(std::move(data)) {}
  ~Clip() override { Release(); }
  void Release() {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
    chunk = nullptr;
    music = nullptr;
  }
  Mix_Chunk* Chunk() {
    if (!chunk && !failed && !closed) {
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
      if (!chunk) Fail("effect");
    }
    return chunk;
  }
  Mix_Music* Music() {
    if (!music && !failed && !closed) {
      // The stream reads from `bytes` while it plays; the clip outlives it.
      music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
      if (!music) Fail("music");
    }
    return music;
  }
  void Fail(const char* as) {
    failed = true;
    Log::Warning("[Audio] cannot decode '{}' as {}: {}", name(), as, Mix_GetError());
  }

  std::vector<std::uint8_t> bytes;
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  bool failed = false;
  bool closed = false;  ///< the device went away; the clip stays silent
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int effectChannels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("[Audio] no audio subsystem: {}", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning("[Audio] cannot open the audio device: {}", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  backend->channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(effectChannels)), 0);
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info("[Audio] SDL2_mixer on '{}', {} effect channels", driver ? driver : "?",
            backend->channelOwner_.size());
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  music_.reset();
  // Clips may outlive the device (held by the game's caches): free their mixer data now.
  for (auto& weak : clips_) {
    if (auto clip = weak.lock()) {
      clip->Release();
      clip->closed = true;
    }
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudioBackend::LoadClip(std::string_view resourceName) {
  auto file = FindClipFile(resourceName);
  if (!file) return nullptr;
  auto bytes = ResourceStore::Instance().ReadBytes(file->resource);
  if (!bytes || bytes->empty()) {
    Log::Warning("[Audio] cannot read '{}'", file->resource);
    return nullptr;
  }
  const double length = ReadClipLength(*bytes).value_or(0);
  const bool stream = bytes->size() > kStreamAbove;
  auto clip = std::make_shared<Clip>(file->name, length, std::move(*bytes));
  std::erase_if(clips_, [](const std::weak_ptr<Clip>& w) { return w.expired(); });
  clips_.push_back(clip);
  // Effects are decoded now so that the first play has no hitch.
  if (!stream && !clip->Chunk()) return nullptr;
  return clip;
}

void SdlAudioBackend::PlayEffect(AudioOwner owner, const std::shared_ptr<AudioClip>& clip,
                                 float volume, float /*pitch*/) {
  auto* c = dynamic_cast<Clip*>(clip.get());
  if (!c) return;
  Mix_Chunk* chunk = c->Chunk();
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) return;  // every channel busy: dropping a one-shot is the mixer's way
  Mix_Volume(channel, MixVolume(volume));
  if (static_cast<std::size_t>(channel) < channelOwner_.size()) {
    channelOwner_[static_cast<std::size_t>(channel)] = owner;
  }
}

void SdlAudioBackend::StopEffects(AudioOwner owner) {
  for (std::size_t i = 0; i < channelOwner_.size(); ++i) {
    if (channelOwner_[i] == owner && Mix_Playing(static_cast<int>(i))) {
      Mix_HaltChannel(static_cast<int>(i));
    }
  }
}

void SdlAudioBackend::PauseEffects(AudioOwner owner, bool paused) {
  for (std::size_t i = 0; i < channelOwner_.size(); ++i) {
    if (channelOwner_[i] != owner || !Mix_Playing(static_cast<int>(i))) continue;
    if (paused) {
      Mix_Pause(static_cast<int>(i));
    } else {
      Mix_Resume(static_cast<int>(i));
    }
  }
}

void SdlAudioBackend::PlayMusic(AudioOwner owner, const std::shared_ptr<AudioClip>& clip, bool loop,
                                float volume, double startSeconds) {
  auto* c = dynamic_cast<Clip*>(clip.get());
  if (!c) return;
  Mix_Music* music = c->Music();
  if (!music) return;
  Mix_VolumeMusic(MixVolume(volume));
  if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
    Log::Warning("[Audio] cannot play '{}': {}", c->name(), Mix_GetError());
    return;
  }
  if (startSeconds > 0) Mix_SetMusicPosition(startSeconds);
  music_ = clip;  // keeps the streamed bytes alive
  musicOwner_ = owner;
}

void SdlAudioBackend::StopMusic() {
  Mix_HaltMusic();
  music_.reset();
  musicOwner_ = 0;
}

void SdlAudioBackend::PauseMusic() { Mix_PauseMusic(); }
void SdlAudioBackend::ResumeMusic() { Mix_ResumeMusic(); }
void SdlAudioBackend::SetMusicVolume(float volume) { Mix_VolumeMusic(MixVolume(volume)); }

void SdlAudioBackend::SetMusicPosition(double seconds) {
  if (!music_) return;
  if (seconds <= 0) {
    Mix_RewindMusic();
  } else {
    Mix_SetMusicPosition(seconds);
  }
}

double SdlAudioBackend::MusicPosition() const {
  auto* c = dynamic_cast<Clip*>(music_.get());
  if (!c || !c->music) return 0;
  const double pos = Mix_GetMusicPosition(c->music);
  return pos < 0 ? 0 : pos;
}

AudioOwner SdlAudioBackend::MusicOwner() const { return music_ ? musicOwner_ : 0; }

bool SdlAudioBackend::MusicPlaying() const {
  return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

bool SdlAudioBackend::MusicPaused() const { return music_ && Mix_PausedMusic(); }

}  // namespace vx
