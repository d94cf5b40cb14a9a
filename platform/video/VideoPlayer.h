#pragma once
// Plays a local video file on the Image of its object. Decoding runs on a worker thread into a
// small bounded queue; each frame the player shows the newest frame due at its playback clock,
// which advances with unscaled time while the player is playing and both its object and its
// target's are active. One
// texture is rewritten in place, so a playing video costs one upload per shown frame.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <string>

namespace vx {

class Image;

class VideoPlayer : public Component {
 public:
  /// Local path of the file to play.
  std::string url;
  bool isLooping = true;
  /// Where the pictures go; the Image on the same object when left empty. It may be on another
  /// object, which may die first; playback also pauses while that object is inactive.
  Handle<Image> target;

  ~VideoPlayer() override;

  /// Points the pictures at `image` (null: nowhere); a prepared player shows it the current
  /// picture at once, so a surface made after the warm-up needs no new frame to appear.
  void SetTarget(Image* image);

  /// Opens the file and decodes ahead on a worker thread. A file that is not a playable video
  /// logs one error line and leaves the target as it was.
  void Prepare();
  /// True once the first frame is decoded (checked each frame on the main thread).
  bool isPrepared() const { return prepared_; }
  bool HasFailed() const { return failed_; }
  /// Starts (or resumes) playback; before the player is prepared it starts once it is.
  void Play();
  void Pause();
  bool isPlaying() const { return playing_; }
  /// Seconds of video shown so far (grows across loops).
  double playbackTime() const { return clock_; }
  /// Frames uploaded to the texture since Prepare.
  long uploadedFrames() const { return uploads_; }
  /// Picture size in pixels (0 before prepared).
  int width() const;
  int height() const;
  /// True when the frame after the current one is decoded, or the file has ended (tests wait
  /// on it to step frames deterministically).
  bool HasFrameAhead() const;
  /// Stops the worker and forgets the file.
  void Stop();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Worker;
  void Poll();
  void ShowDueFrame();

  std::shared_ptr<Worker> worker_;
  std::shared_ptr<Sprite> sprite_;
  bool prepared_ = false;
  bool failed_ = false;
  bool playing_ = false;
  double clock_ = 0;
  long uploads_ = 0;
};

}  // namespace vx
