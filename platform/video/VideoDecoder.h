#pragma once
// Reads the frames of a local video file in order, as RGBA pictures, through the video back end
// (VideoBackend), which is loaded the first time a file is opened. Not thread-safe: one owner
// (the player's worker thread) calls it. Errors come back as text, never as exceptions.
#include "platform/video/VideoSource.h"

#include <memory>
#include <string>

namespace vx {

class VideoDecoder {
 public:
  using Result = VideoSource::Result;

  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  /// Opens `path` and its first video stream. False with `error()` set when the file is not a
  /// regular file, not a video, or of a codec a phone cannot decode, or there is no back end.
  bool Open(const std::string& path);
  /// Decodes the next frame into `out` (its pixel buffer is reused when it has the right size).
  Result Next(VideoFrame& out);
  /// Back to the first frame, by opening the file again: a seek is not reliable across
  /// containers (an MPEG-TS seek to the start can land past every frame, a raw stream cannot
  /// seek). False (with `error()`) when the file is gone or is no longer the same picture size.
  bool Rewind();

  int width() const { return width_; }
  int height() const { return height_; }
  /// Seconds one frame lasts (from the stream's frame rate; 1/30 when it gives none).
  double frameDuration() const { return frameDuration_; }
  const std::string& codecName() const { return codecName_; }
  const std::string& error() const { return error_; }

  /// Codecs the game plays: those every phone decodes in hardware.
  static bool IsPlayableCodec(const std::string& name) { return VideoSource::IsPlayableCodec(name); }

 private:
  bool Fail(std::string message);

  std::unique_ptr<VideoSource> source_;
  bool open_ = false;
  std::string path_;
  int width_ = 0;
  int height_ = 0;
  double frameDuration_ = 1.0 / 30;
  std::string codecName_;
  std::string error_;
};

}  // namespace vx
