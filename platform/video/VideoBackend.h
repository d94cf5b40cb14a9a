#pragma once
// Where VideoDecoder gets its back end: the FFmpeg module, loaded (dlopen) the first time a
// video is opened and kept for the process's life. It is looked for beside a build-tree binary
// (the module built with it), then at <binary>/../lib/<multiarch>/vexaloo (an installed copy,
// wherever its prefix was moved), then where it was built to be installed.
#include "platform/video/VideoSource.h"

#include <functional>
#include <memory>
#include <string>

namespace vx {

class VideoBackend {
 public:
  static constexpr const char* ModuleName = "libvexaloo-video.so";
  /// A new source; null with the reason in `error` when the back end cannot be loaded.
  static std::unique_ptr<VideoSource> Create(std::string& error);
  /// Whether the module has been loaded into the process.
  static bool loaded();
  /// Replaces the back end (tests; a platform with its own decoder); null restores the module.
  static void SetFactory(std::function<std::unique_ptr<VideoSource>()> factory);
};

}  // namespace vx
