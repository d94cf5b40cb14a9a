#include "platform/video/VideoPlayer.h"

#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoDecoder.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace vx {

namespace {
/// Frames decoded ahead: enough to ride out a slow frame, small enough to stay a few megabytes.
constexpr std::size_t QueueCapacity = 3;
}  // namespace

struct VideoPlayer::Worker {
  enum class Status { Opening, Ready, Failed };

  std::mutex m;
  std::condition_variable cv;
  std::deque<VideoFrame> ready;
  std::vector<std::vector<std::uint8_t>> spare;  ///< pixel buffers handed back for reuse
  Status status = Status::Opening;
  std::string error;
  bool stop = false;
  bool ended = false;
  bool loop = true;
  int width = 0, height = 0;
  std::thread thread;

  void Run(std::string path) {
    VideoDecoder decoder;
    if (!decoder.Open(path)) return Finish(Status::Failed, decoder.error());
    {
      std::lock_guard lock(m);
      width = decoder.width();
      height = decoder.height();
    }
    double offset = 0, last = 0;
    long decoded = 0, decodedAtPassStart = 0;
    while (true) {
      VideoFrame frame;
      {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return stop || ready.size() < QueueCapacity; });
        if (stop) return;
        if (!spare.empty()) {
          frame.image.pixels = std::move(spare.back());
          spare.pop_back();
        }
      }
      const auto result = decoder.Next(frame);
      if (result == VideoDecoder::Result::Frame) {
        ++decoded;
        frame.pts += offset;
        last = frame.pts;
        std::lock_guard lock(m);
        ready.push_back(std::move(frame));
        if (status == Status::Opening) status = Status::Ready;
        continue;
      }
      if (decoded == 0) {
        return Finish(Status::Failed, result == VideoDecoder::Result::Error ? decoder.error()
                                                                            : "no picture in the file");
      }
      if (result == VideoDecoder::Result::Error)
        Log::Warning("[Video] {} stopped early: {}", path, decoder.error());
      bool again;
      {
        std::lock_guard lock(m);
        // A pass without a single frame would loop without end and without rest.
        again = loop && decoded > decodedAtPassStart;
      }
      if (again && decoder.Rewind()) {
        offset = last + decoder.frameDuration();
        decodedAtPassStart = decoded;
        continue;
      }
      std::lock_guard lock(m);
      ended = true;
      return;
    }
  }

  void Finish(Status s, std::string message) {
    std::lock_guard lock(m);
    status = s;
    error = std::move(message);
  }

  void Shutdown() {
    {
      std::lock_guard lock(m);
      stop = true;
    }
    cv.notify_all();
    if (thread.joinable()) thread.join();
  }
};

VideoPlayer::~VideoPlayer() { Stop(); }

void VideoPlayer::Awake() {
  if (!target) target = GetComponent<Image>();
}

void VideoPlayer::Prepare() {
  Stop();
  failed_ = false;
  if (url.empty()) {
    failed_ = true;
    Log::Error("[Video] cannot play: no file given");
    return;
  }
#ifdef __EMSCRIPTEN__
  // No decoder and no worker thread in a browser page: videos stay off there.
  failed_ = true;
  static bool said = false;
  if (!said) Log::Info("[Video] videos are off in the browser build; {} is not played", url);
  said = true;
  return;
#endif
  worker_ = std::make_shared<Worker>();
  worker_->loop = isLooping;
  Worker* w = worker_.get();
  worker_->thread = std::thread([w, path = url] { w->Run(path); });
}

void VideoPlayer::SetTarget(Image* image) {
  target = Handle<Image>(image);
  if (image && sprite_) image->sprite = sprite_;
}

void VideoPlayer::Play() { playing_ = true; }
void VideoPlayer::Pause() { playing_ = false; }

int VideoPlayer::width() const { return sprite_ ? sprite_->width() : 0; }
int VideoPlayer::height() const { return sprite_ ? sprite_->height() : 0; }

void VideoPlayer::Stop() {
  if (worker_) worker_->Shutdown();
  worker_.reset();
  prepared_ = false;
  playing_ = false;
  clock_ = 0;
  uploads_ = 0;
}

void VideoPlayer::OnDestroy() { Stop(); }

bool VideoPlayer::HasFrameAhead() const {
  if (!worker_) return true;
  std::lock_guard lock(worker_->m);
  if (worker_->status == Worker::Status::Failed || worker_->ended) return true;
  if (!prepared_) return worker_->status == Worker::Status::Ready && !worker_->ready.empty();
  return !worker_->ready.empty() && worker_->ready.back().pts > clock_ + Time::unscaledDeltaTime();
}

void VideoPlayer::Poll() {
  if (!worker_ || prepared_ || failed_) return;
  std::unique_lock lock(worker_->m);
  if (worker_->status == Worker::Status::Failed) {
    const std::string error = worker_->error;
    lock.unlock();
    failed_ = true;
    Log::Error("[Video] cannot play {}: {}", url, error);
    worker_->Shutdown();
    worker_.reset();
    return;
  }
  if (worker_->status != Worker::Status::Ready || worker_->ready.empty()) return;
  // The first frame becomes the picture at once, so a prepared player never shows a blank.
  VideoFrame first = std::move(worker_->ready.front());
  worker_->ready.pop_front();
  lock.unlock();
  worker_->cv.notify_all();
  sprite_ = Sprite::FromImage("Video/" + url, std::move(first.image));
  ++uploads_;
  if (Image* shown = target.Get()) shown->sprite = sprite_;
  prepared_ = true;
}

void VideoPlayer::ShowDueFrame() {
  std::unique_lock lock(worker_->m);
  auto& q = worker_->ready;
  if (q.empty() || q.front().pts > clock_) return;
  while (q.size() > 1 && q[1].pts <= clock_) {  // skip frames already late
    worker_->spare.push_back(std::move(q.front().image.pixels));
    q.pop_front();
  }
  VideoFrame due = std::move(q.front());
  q.pop_front();
  Bitmap& shown = sprite_->texture().MutableImage();
  std::swap(shown.pixels, due.image.pixels);
  worker_->spare.push_back(std::move(due.image.pixels));
  lock.unlock();
  worker_->cv.notify_all();
  sprite_->texture().MarkChanged();
  ++uploads_;
}

void VideoPlayer::Update() {
  Poll();
  if (!prepared_ || !playing_ || !worker_) return;
  // A picture nobody sees does not advance (the player may live on an object of its own).
  if (Image* shown = target.Get(); shown && !shown->gameObject()->activeInHierarchy()) return;
  clock_ += Time::unscaledDeltaTime();
  ShowDueFrame();
  std::lock_guard lock(worker_->m);
  if (worker_->ended && worker_->ready.empty()) playing_ = false;
}

}  // namespace vx
