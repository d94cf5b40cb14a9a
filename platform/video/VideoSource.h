#pragma once
// The video back end's one interface: reads the frames of a local video file in order, as RGBA
// pictures. The desktop's back end (FFmpeg) lives in a module of its own, loaded by
// VideoBackend only when a video is to be played, so a game that shows none never maps the
// decoder's libraries; a phone build would put its platform's decoder behind the same interface.
// Not thread-safe: one owner calls it. Errors come back as text, never as exceptions.
#include "platform/storage/Bitmap.h"

#include <array>
#include <string>
#include <string_view>

namespace vx {

struct VideoFrame {
  Bitmap image;
  double pts = 0;  ///< seconds from the start of the file
};

class VideoSource {
 public:
  enum class Result { Frame, End, Error };

  virtual ~VideoSource() = default;
  /// Opens `path` and its first video stream (again, from the start, when open). False with
  /// `error()` set when the file is not a regular file, not a video, or of a codec a phone
  /// cannot decode.
  virtual bool Open(const std::string& path) = 0;
  /// Decodes the next frame into `out` (its pixel buffer is reused when it has the right size).
  virtual Result Next(VideoFrame& out) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// Seconds one frame lasts (from the stream's frame rate; 1/30 when it gives none).
  virtual double frameDuration() const = 0;
  virtual const std::string& codecName() const = 0;
  virtual const std::string& error() const = 0;

  /// Codecs the game plays: those every phone decodes in hardware.
  static bool IsPlayableCodec(std::string_view name) {
    static constexpr std::array<std::string_view, 7> Playable = {"h264", "hevc", "vp8", "vp9", "av1", "mpeg4", "h263"};
    for (std::string_view p : Playable) {
      if (name == p) return true;
    }
    return false;
  }
};

/// What the module exports: a new source, its library messages going to `debugLog`.
using CreateVideoSourceFn = VideoSource* (*)(void (*debugLog)(const char* line));
inline constexpr const char* CreateVideoSourceSymbol = "vexaloo_create_video_source";

}  // namespace vx
