// The browser build plays no video (the player says so once): a decoder that opens nothing.
#ifdef __EMSCRIPTEN__
#include "platform/video/VideoDecoder.h"

namespace vx {

struct VideoDecoder::State {};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::IsPlayableCodec(const std::string&) { return false; }

bool VideoDecoder::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

bool VideoDecoder::Open(const std::string& path) {
  path_ = path;
  return Fail("no video decoder in the browser build");
}

bool VideoDecoder::Convert(VideoFrame&) { return false; }

VideoDecoder::Result VideoDecoder::Next(VideoFrame&) { return Result::Error; }

bool VideoDecoder::Rewind() { return Fail("no video decoder in the browser build"); }

}  // namespace vx
#endif  // __EMSCRIPTEN__
