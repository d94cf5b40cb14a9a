#include "platform/audio/Audio.h"

#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/log/Log.h"

namespace vx {

namespace {
std::unique_ptr<AudioBackend>& Current() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  return backend;
}
}  // namespace

AudioBackend& Audio::Backend() { return *Current(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  Current() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

SilentAudioBackend& Audio::UseSilent() {
  auto silent = std::make_unique<SilentAudioBackend>();
  SilentAudioBackend& ref = *silent;
  Current() = std::move(silent);
  return ref;
}

std::unique_ptr<AudioBackend> Audio::CreateForDevice(bool headless) {
  if (!headless) {
    if (auto sdl = SdlAudioBackend::Open()) return sdl;
  }
  Log::Info("[Audio] silent back end{}", headless ? " (headless)" : "");
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace vx
