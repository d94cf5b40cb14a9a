#pragma once
// The process's audio back end. Until the program chooses one, sounds go to a silent back end,
// so tests and tools never open a device by accident.
#include "platform/audio/AudioBackend.h"

#include <memory>

namespace vx {

class SilentAudioBackend;

class Audio {
 public:
  static AudioBackend& Backend();
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  /// Installs a fresh silent back end and returns it (tests inspect what it recorded).
  static SilentAudioBackend& UseSilent();
  /// The program's choice: silent when headless, else SDL2_mixer on the default device, or
  /// silent with one log line when no device opens.
  static std::unique_ptr<AudioBackend> CreateForDevice(bool headless);
};

}  // namespace vx
