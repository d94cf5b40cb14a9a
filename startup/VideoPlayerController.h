#pragma once
// The cross-promotion video player of the process: the loading scene warms it up with the
// downloaded creative, and the levels page plays it once it is prepared. It lives for the whole
// process, so the first picture is decoded before the home screen opens.
#include "core/Singleton.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace vx {

class VideoPlayer;

class VideoPlayerController : public Singleton<VideoPlayerController> {
 public:
  /// The largest video the player opens (the download's own cap).
  static constexpr std::uintmax_t MaxFileBytes = 32u << 20;

  enum class State {
    Idle,         ///< not warmed up
    Downloading,  ///< the start went on while the download runs; the warm-up comes with its end
    Missing,      ///< no usable file: nothing will be shown in this process
    Preparing,    ///< the file is open, the first picture on its way
    Ready,        ///< prepared: the video can be shown
    Failed,       ///< the file does not play: nothing will be shown, the file is set aside
  };

  void Awake() override;
  void Update() override;

  /// Finds the stored creative's file in the data folder and prepares the player for it.
  void WarmUp();
  /// The loading scene went on before the download ended; its end calls WarmUp.
  void AwaitDownload();

  /// True once the downloaded video was found and the player has its first picture.
  bool CanShowAd() const { return state_ == State::Ready; }
  /// True when no video will come in this process: no file, a file that does not play, or no
  /// warm-up although the start-up's download step is over.
  bool NothingToShow() const;
  State state() const { return state_; }
  VideoPlayer* videoPlayer() const { return _videoPlayer; }

 private:
  void Unplayable();

  VideoPlayer* _videoPlayer = nullptr;
  State state_ = State::Idle;
  std::filesystem::path path_;
  /// The address of the creative being prepared.
  std::string address_;
};

}  // namespace vx
