// The desktop's video back end, built as a module of its own (libvexaloo-video.so) that the game
// loads only when a video is to be played: FFmpeg and the codec libraries it pulls in stay out
// of a process that shows none. It uses nothing of the game but the interface it implements.
#include "platform/video/VideoSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <cstring>
#include <memory>
#include <vector>

namespace vx {

namespace {

std::string AvError(int code) {
  std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
  av_strerror(code, text.data(), text.size());
  return text.data();
}

/// Larger pictures than this are refused: a creative is a phone-sized clip, and the decoder's
/// buffers must stay bounded whatever a file claims.
constexpr int MaxSide = 2048;

/// The longest a frame of a creative stays on screen, in seconds.
constexpr double MaxFrameGap = 1.0;

/// Where FFmpeg's own messages go: the game's debug log (the player reports one clear line of
/// its own).
void (*g_debugLog)(const char*) = nullptr;

void RouteLibraryLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    av_log_set_callback([](void*, int level, const char* format, va_list args) {
      if (level > AV_LOG_WARNING || !g_debugLog) return;
      std::array<char, 512> line{};
      std::vsnprintf(line.data(), line.size(), format, args);
      std::string text = line.data();
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (!text.empty()) g_debugLog(text.c_str());
    });
  });
}

class FfmpegVideoSource final : public VideoSource {
 public:
  bool Open(const std::string& path) override;
  Result Next(VideoFrame& out) override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  double frameDuration() const override { return frameDuration_; }
  const std::string& codecName() const override { return codecName_; }
  const std::string& error() const override { return error_; }

 private:
  struct State;
  bool Fail(std::string message);
  bool Convert(VideoFrame& out);

  std::unique_ptr<State> s_;
  int width_ = 0;
  int height_ = 0;
  double frameDuration_ = 1.0 / 30;
  std::string codecName_;
  std::string error_;
};

struct FfmpegVideoSource::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  int stream = -1;
  AVRational timeBase{1, 1};
  std::int64_t startPts = 0;
  bool draining = false;
  double lastPts = -1;
  std::vector<std::uint8_t> scratch;

  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

bool FfmpegVideoSource::Fail(std::string message) {
  error_ = std::move(message);
  s_.reset();
  return false;
}

bool FfmpegVideoSource::Open(const std::string& path) {
  RouteLibraryLog();
  s_.reset();
  error_.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Fail("no such file");
  if (!S_ISREG(st.st_mode)) return Fail("not a regular file");
  if (st.st_size == 0) return Fail("empty file");

  s_ = std::make_unique<State>();
  int rc = avformat_open_input(&s_->format, path.c_str(), nullptr, nullptr);
  if (rc < 0) return Fail("not a video (" + AvError(rc) + ")");
  rc = avformat_find_stream_info(s_->format, nullptr);
  if (rc < 0) return Fail("unreadable stream information (" + AvError(rc) + ")");
  const AVCodec* decoder = nullptr;
  s_->stream = av_find_best_stream(s_->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (s_->stream < 0) return Fail("no video stream");
  AVStream* stream = s_->format->streams[s_->stream];
  const char* name = avcodec_get_name(stream->codecpar->codec_id);
  codecName_ = name ? name : "unknown";
  if (!IsPlayableCodec(codecName_)) return Fail("unsupported codec " + codecName_);
  if (!decoder) return Fail("no decoder for " + codecName_);
  const int w = stream->codecpar->width, h = stream->codecpar->height;
  if (w <= 0 || h <= 0 || w > MaxSide || h > MaxSide)
    return Fail("picture size " + std::to_string(w) + "x" + std::to_string(h) + " out of range");

  // A container that indexes its samples says where the last one ends; a file shorter than
  // that was cut off (a download that stopped), and would play a few frames and then stall.
  if (const int n = avformat_index_get_entries_count(stream); n > 0) {
    const AVIndexEntry* last = avformat_index_get_entry(stream, n - 1);
    if (last && last->pos >= 0 && last->pos + last->size > st.st_size) return Fail("truncated file");
  }

  s_->codec = avcodec_alloc_context3(decoder);
  if (!s_->codec) return Fail("out of memory");
  rc = avcodec_parameters_to_context(s_->codec, stream->codecpar);
  if (rc < 0) return Fail("bad codec parameters (" + AvError(rc) + ")");
  s_->codec->thread_count = 1;  // the player's worker thread is the only one
  rc = avcodec_open2(s_->codec, decoder, nullptr);
  if (rc < 0) return Fail("decoder refused the stream (" + AvError(rc) + ")");
  s_->packet = av_packet_alloc();
  s_->frame = av_frame_alloc();
  if (!s_->packet || !s_->frame) return Fail("out of memory");

  width_ = w;
  height_ = h;
  s_->timeBase = stream->time_base;
  s_->startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  const AVRational rate = av_guess_frame_rate(s_->format, stream, nullptr);
  frameDuration_ = (rate.num > 0 && rate.den > 0) ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
  if (frameDuration_ < 1.0 / 240 || frameDuration_ > 1) frameDuration_ = 1.0 / 30;
  return true;
}

bool FfmpegVideoSource::Convert(VideoFrame& out) {
  AVFrame* f = s_->frame;
  if (f->width != width_ || f->height != height_) {
    error_ = "picture size changed inside the stream";
    return false;
  }
  s_->scaler = sws_getCachedContext(s_->scaler, f->width, f->height,
                                    static_cast<AVPixelFormat>(f->format), width_, height_,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!s_->scaler) {
    error_ = "no conversion from this pixel format";
    return false;
  }
  // The scaler's vector code writes past the end of a row, so it gets a padded buffer of its
  // own and the rows are copied out.
  const int rowBytes = width_ * 4;
  const int stride = (rowBytes + 63) / 64 * 64;
  s_->scratch.resize(static_cast<std::size_t>(stride) * (height_ + 1) + 64);
  std::uint8_t* dst[4] = {s_->scratch.data(), nullptr, nullptr, nullptr};
  int dstStride[4] = {stride, 0, 0, 0};
  sws_scale(s_->scaler, f->data, f->linesize, 0, f->height, dst, dstStride);
  out.image.width = width_;
  out.image.height = height_;
  out.image.pixels.resize(static_cast<std::size_t>(rowBytes) * height_);
  for (int y = 0; y < height_; ++y)
    std::memcpy(out.image.pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                s_->scratch.data() + static_cast<std::size_t>(y) * stride, rowBytes);

  const std::int64_t pts = f->best_effort_timestamp;
  double seconds = pts == AV_NOPTS_VALUE ? s_->lastPts + frameDuration_
                                         : av_q2d(s_->timeBase) * static_cast<double>(pts - s_->startPts);
  // Keep frames in order, and a jump ahead (a damaged or hostile timestamp) from freezing the
  // picture until the clock gets there: such a frame simply comes next.
  if (s_->lastPts < 0) {
    if (seconds < 0 || seconds > MaxFrameGap) seconds = 0;
  } else if (seconds <= s_->lastPts || seconds > s_->lastPts + MaxFrameGap) {
    seconds = s_->lastPts + frameDuration_;
  }
  s_->lastPts = seconds;
  out.pts = seconds;
  return true;
}

VideoSource::Result FfmpegVideoSource::Next(VideoFrame& out) {
  if (!s_) return Result::Error;
  while (true) {
    int rc = avcodec_receive_frame(s_->codec, s_->frame);
    if (rc == 0) {
      const bool ok = Convert(out);
      av_frame_unref(s_->frame);
      return ok ? Result::Frame : Result::Error;
    }
    if (rc == AVERROR_EOF) return Result::End;
    if (rc != AVERROR(EAGAIN)) {
      error_ = "decoding failed (" + AvError(rc) + ")";
      return Result::Error;
    }
    if (s_->draining) return Result::End;
    rc = av_read_frame(s_->format, s_->packet);
    if (rc == AVERROR_EOF) {
      s_->draining = true;
      avcodec_send_packet(s_->codec, nullptr);
      continue;
    }
    if (rc < 0) {
      // A truncated file ends where its data ends; what was decoded still plays.
      s_->draining = true;
      avcodec_send_packet(s_->codec, nullptr);
      continue;
    }
    if (s_->packet->stream_index == s_->stream) {
      rc = avcodec_send_packet(s_->codec, s_->packet);
      if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_INVALIDDATA) {
        av_packet_unref(s_->packet);
        error_ = "decoding failed (" + AvError(rc) + ")";
        return Result::Error;
      }
    }
    av_packet_unref(s_->packet);
  }
}

}  // namespace

}  // namespace vx

extern "C" __attribute__((visibility("default"))) vx::VideoSource* vexaloo_create_video_source(
    void (*debugLog)(const char*)) {
  vx::g_debugLog = debugLog;
  return new (std::nothrow) vx::FfmpegVideoSource();
}
