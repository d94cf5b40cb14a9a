#pragma once
// The entry of the game: counts the start, checks connectivity, waits for remote configuration,
// copies the remote values, downloads the cross-promotion video and warms its player up, fixes
// the level-list variant, loads the level list, signs in when the leaderboard is on, enforces a
// forced update, shows an app-open advert when due, and enters the home screen.
#include "platform/core/Subscription.h"
#include "platform/routine/Routine.h"
#include "ui/CanvasController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

class BasicModal;
class NoConnectionModal;
class LoadingBar;
class VideoPlayerController;

class LoadingCanvas : public CanvasController {
 public:
  BasicModal* updateModal = nullptr;
  NoConnectionModal* noConnectionModal = nullptr;
  LoadingBar* loadingBar = nullptr;
  /// The cross-promotion video player, warmed up once the download step is over.
  VideoPlayerController* _videoPlayer = nullptr;
  /// The game's store page (a deployment setting), opened by the forced-update dialog.
  std::string StoreURL;

  bool isInitialized = false;
  bool isLoadStarted = false;
  bool _isStorageInit = false;
  bool _isHomeSceneLoaded = false;
  int EntranceCount = 0;

  /// The longest the start waits for the cross-promotion download, in unscaled seconds: the
  /// bound it keeps for remote configuration. A download still running then goes on alone.
  static constexpr float StorageWaitSeconds = 5.0f;

  void Awake() override;
  void OnDestroy() override;

  /// Connectivity result of every check until a success was handled once.
  void ShowConnectionModal(bool isConnected);
  /// The forced-update dialog's button: opens the store page and quits.
  void DownloadUpdate();

  Routine WaitForInit();
  Routine OnConfigUpdate();
  Routine LaunchGame();

  /// Ends when `condition` holds or after `timeout` seconds of scaled time (with a warning).
  static Routine WaitUntilWithTimeout(std::function<bool()> condition, float timeout);
  static std::optional<std::string> ExtractToken(std::string_view url);
  static std::string ExtractBaseUrl(std::string_view fullUrl);
  /// The local file name of a creative's video: its download token with ".mp4" when the token is
  /// a plain name (letters, digits, '_' and '-'), otherwise a name made from a hash of the whole
  /// address, so two creatives never share a file.
  static std::string CrossPromotionFileNameFor(std::string_view file);
  /// Why a level-list variant cannot be fixed for the install (empty, refused by the resource
  /// store, or naming no list), or nothing when it can.
  static std::optional<std::string> VariantRefused(std::string_view variant);
  /// The engine's target frame rate for a screen refresh rate: clamped to 60..120.
  static int TargetFrameRateFor(int refreshRate);

 private:
  /// The download step: names the file, and downloads it unless it is there already.
  void DownloadCrossPromotion();
  /// Removes the videos and failures of creatives the remote values no longer name.
  void PruneCrossPromotion();
  void ForceUpdateCheck();
  void EnterHome();
  void EnterHomeAfterAppOpen();
  bool forceUpdateChecked_ = false;
  /// The download under way, shared with its completion, which may come after this scene.
  struct Download {
    bool outlived = false;  ///< the start stopped waiting for it
  };
  std::shared_ptr<Download> download_;
  Subscription appOpenReload_;
};

}  // namespace vx
