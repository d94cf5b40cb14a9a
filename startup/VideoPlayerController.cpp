#include "startup/VideoPlayerController.h"

#include "core/PrefKeys.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/sdk/CloudFileStore.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"
#include "platform/video/VideoPlayer.h"
#include "services/FirebaseManager.h"
#include "services/RemoteConfig.h"
#include "startup/CrossPromotionFiles.h"

namespace vx {

namespace fs = std::filesystem;

void VideoPlayerController::Awake() {
  Singleton::Awake();
  if (!IsRegisteredInstance()) return;
  _videoPlayer = gameObject()->AddComponent<VideoPlayer>();
  _videoPlayer->isLooping = true;
}

void VideoPlayerController::WarmUp() {
  const std::string name = Prefs::GetString(PrefKey::CrossPromotionFileName);
  state_ = State::Missing;
  if (name.empty()) {
    Log::Error("Cross Promotion: Video file does not exist at path");
    return;
  }
  // The name comes from the preferences file: only a plain name directly in the data folder.
  if (!CloudFileStore::IsPlainFileName(name)) {
    Log::Error("Cross Promotion: the stored video name is not a plain file name; nothing is played");
    return;
  }
  path_ = Application::persistentDataPath() / name;
  std::error_code ec;
  const auto status = fs::symlink_status(path_, ec);
  if (ec || !fs::exists(status)) {
    Log::Error("Cross Promotion: Video file does not exist at path: {}", path_.string());
    return;
  }
  const auto size = fs::is_regular_file(status) ? fs::file_size(path_, ec) : 0;
  if (!fs::is_regular_file(status) || ec || size == 0 || size > MaxFileBytes) {
    Log::Error("Cross Promotion: {} is not a video file of 1 byte to 32 MiB; nothing is played", path_.string());
    return;
  }
  if (!_videoPlayer) return;
  address_ = RemoteConfig::CrossPromotionFile();
  _videoPlayer->url = path_.string();
  _videoPlayer->Prepare();
  state_ = State::Preparing;
  if (_videoPlayer->HasFailed()) Unplayable();
}

void VideoPlayerController::AwaitDownload() { state_ = State::Downloading; }

bool VideoPlayerController::NothingToShow() const {
  switch (state_) {
    case State::Missing:
    case State::Failed:
      return true;
    case State::Idle:
      // Past the download step without a warm-up: the start chose not to prepare a video.
      return FirebaseManager::HasInstance() && FirebaseManager::Instance()->IsStorageReadyToUse();
    default:
      return false;
  }
}

void VideoPlayerController::Update() {
  if (state_ != State::Preparing || !_videoPlayer) return;
  if (_videoPlayer->isPrepared()) {
    state_ = State::Ready;
    return;
  }
  if (_videoPlayer->HasFailed()) Unplayable();
}

void VideoPlayerController::Unplayable() {
  // The player said why in its own error line. The file goes aside, bytes kept, and its creative
  // is remembered: it is not fetched again while the remote values name it, so one copy is all
  // that is ever kept, and that goes once they no longer do.
  state_ = State::Failed;
  CrossPromotionFiles::RememberUnplayable(address_);
  const fs::path aside = MoveAside(path_);
  if (!aside.empty()) Log::Warning("Cross Promotion: the video does not play; set aside");
}

}  // namespace vx
