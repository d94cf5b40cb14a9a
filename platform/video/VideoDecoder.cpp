#include "platform/video/VideoDecoder.h"

#include "platform/video/VideoBackend.h"

namespace vx {

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Fail(std::string message) {
  error_ = std::move(message);
  open_ = false;
  return false;
}

bool VideoDecoder::Open(const std::string& path) {
  error_.clear();
  open_ = false;
  path_ = path;
  if (!source_) {
    source_ = VideoBackend::Create(error_);
    if (!source_) return Fail(error_);
  }
  if (!source_->Open(path)) {
    codecName_ = source_->codecName();
    return Fail(source_->error());
  }
  open_ = true;
  width_ = source_->width();
  height_ = source_->height();
  frameDuration_ = source_->frameDuration();
  codecName_ = source_->codecName();
  return true;
}

VideoDecoder::Result VideoDecoder::Next(VideoFrame& out) {
  if (!open_) return Result::Error;
  const Result r = source_->Next(out);
  if (r == Result::Error) error_ = source_->error();
  return r;
}

bool VideoDecoder::Rewind() {
  if (!open_) return false;
  const std::string path = path_;
  const int w = width_, h = height_;
  if (!Open(path)) return false;
  if (width_ != w || height_ != h) {
    // The player's buffers are of the first size; a file replaced meanwhile does not play on.
    width_ = w;
    height_ = h;
    return Fail("the file changed its picture size");
  }
  return true;
}

}  // namespace vx
