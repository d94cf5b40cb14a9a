#include "startup/LoadingCanvas.h"

#include "ads/AdService.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SceneMaster.h"
#include "levels/LevelService.h"
#include "platform/app/Application.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/sdk/CloudFileStore.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "platform/time/Time.h"
#include "services/ConnectionManager.h"
#include "services/CrossPromotionInfo.h"
#include "services/FirebaseManager.h"
#include "services/RemoteConfig.h"
#include "social/SocialService.h"
#include "startup/CrossPromotionController.h"
#include "startup/CrossPromotionFiles.h"
#include "startup/LoadingBar.h"
#include "startup/VideoPlayerController.h"
#include "ui/BasicModal.h"
#include "ui/NoConnectionModal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace vx {

int LoadingCanvas::TargetFrameRateFor(int refreshRate) { return std::clamp(refreshRate, 60, 120); }

std::optional<std::string> LoadingCanvas::ExtractToken(std::string_view url) {
  const auto at = url.find("token=");
  if (at == std::string_view::npos) return std::nullopt;
  const auto start = at + 6;
  const auto end = url.find('&', start);
  return std::string(url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string LoadingCanvas::ExtractBaseUrl(std::string_view fullUrl) {
  return std::string(fullUrl.substr(0, fullUrl.find('?')));
}

Routine LoadingCanvas::WaitUntilWithTimeout(std::function<bool()> condition, float timeout) {
  float elapsed = 0;
  for (;;) {
    if (elapsed >= timeout) {
      Log::Warning("WaitUntilWithTimeout timed out!");
      co_return;
    }
    if (condition()) co_return;
    elapsed += Time::deltaTime();
    co_await NextFrame();
  }
}

void LoadingCanvas::Awake() {
  CanvasController::Awake();
  // Step 1: count the start, ask for a connectivity check, pace the frames.
  EntranceCount = Prefs::GetInt(PrefKey::EntranceCount, 0) + 1;
  Prefs::SetInt(PrefKey::EntranceCount, EntranceCount);
  auto* connection = ConnectionManager::Instance();
  connection->onPinged = [this](bool connected) { ShowConnectionModal(connected); };
  connection->CheckConnection();
  Time::SetTargetFrameRate(TargetFrameRateFor(Application::refreshRate()));
  if (Application::internetReachability() != NetworkReachability::NotReachable) StartRoutine(WaitForInit());
}

void LoadingCanvas::OnDestroy() {
  if (ConnectionManager::HasInstance() && !isInitialized) ConnectionManager::Instance()->onPinged = nullptr;
  CanvasController::OnDestroy();
}

void LoadingCanvas::ShowConnectionModal(bool isConnected) {
  if (isConnected) {
    if (noConnectionModal && noConnectionModal->IsActive()) noConnectionModal->OnConnected();
    if (!isLoadStarted) {
      FirebaseManager::Instance()->InitializeConfig();
      StartRoutine(WaitForInit());
    }
    if (!isInitialized) {
      isInitialized = true;
      ConnectionManager::Instance()->onPinged = nullptr;
    }
  } else if (noConnectionModal && !noConnectionModal->IsActive()) {
    noConnectionModal->Show();
  }
}

Routine LoadingCanvas::WaitForInit() {
  // Step 3. isLoadStarted is set before the first wait so that a second success cannot start it again.
  isLoadStarted = true;
  Log::Info("[CONFIG] Waiting for init");
  if (loadingBar) loadingBar->UpdateProgress(0.1f);
  // A start that connected late has a configuration round of its own to wait for.
  while (!FirebaseManager::Instance()->Initialized() || FirebaseManager::Instance()->ConfigPending()) {
    Log::Info("[CONFIG] Not inited");
    co_await WaitSeconds(0.2f);
  }
  if (loadingBar) loadingBar->UpdateProgress(0.33f);
  StartRoutine(OnConfigUpdate());
  co_await WaitUntil([this] { return _isStorageInit; });
  Log::Info("[CONFIG] Initialized");
}

Routine LoadingCanvas::OnConfigUpdate() {
  // Step 4: read-out of the remote values (a fresh fetch is asked for without waiting).
  if (loadingBar) loadingBar->UpdateProgress(0.68f);
  FirebaseManager::Instance()->FetchAsync();
  RemoteConfig::ReadOut();

  // Step 5: cross-promotion choice, then the download of the chosen creative.
  Prefs::SetInt(PrefKey::EntranceCountForCrossPromo, Prefs::GetInt(PrefKey::EntranceCountForCrossPromo, 0) + 1);
  bool chosen = RemoteConfig::ChooseCrossPromotion();
  PruneCrossPromotion();
  if (chosen && CrossPromotionFiles::IsUnplayable(RemoteConfig::CrossPromotionFile())) {
    Log::Info("CrossPromo: the chosen creative did not play before; not fetched again");
    chosen = false;
  }
  if (chosen) {
    DownloadCrossPromotion();
  } else {
    // Without a creative this start, the name of an earlier start's video must not play.
    Prefs::SetString(PrefKey::CrossPromotionFileName, "");
    RemoteConfig::Update([](RemoteSnapshot& v) { v.CrossPromotionFileName.clear(); });
    _isStorageInit = true;
  }

  // Step 6: the download is waited for within the start's bound, and no longer.
  for (float waited = 0; !_isStorageInit; waited += Time::unscaledDeltaTime()) {
    if (waited >= StorageWaitSeconds) {
      Log::Warning("CrossPromo: the download is still running after {:.0f} s; the start goes on without it",
                   StorageWaitSeconds);
      download_->outlived = true;
      _isStorageInit = true;
      break;
    }
    co_await NextFrame();
  }
  FirebaseManager* firebase = FirebaseManager::Instance();
  firebase->SetIsStorageReadyToUse(true);
  if (firebase->IsStorageInitialized() && RemoteConfig::IsCrossPromoActive() && _videoPlayer) {
    if (download_ && download_->outlived) {
      _videoPlayer->AwaitDownload();
    } else {
      _videoPlayer->WarmUp();
    }
  }

  // Step 7: the level-list variant is fixed on the first start that gets here, and only with a
  // list the game has: a variant that names none would be kept for good.
  if (Prefs::HasKey(PrefKey::LevelsPath)) {
    const std::string stored = Prefs::GetString(PrefKey::LevelsPath);
    if (auto why = VariantRefused(stored)) {
      Log::Warning("[CONFIG] stored level-list variant \"{}\" {}; fixing it again", stored, *why);
      Prefs::DeleteKey(PrefKey::LevelsPath);
    } else {
      RemoteConfig::Update([&](RemoteSnapshot& v) { v.LevelsPath = stored; });
    }
  }
  if (!Prefs::HasKey(PrefKey::LevelsPath)) {
    if (Prefs::HasKey(PrefKey::RandomSeed)) RemoteConfig::Update([&](RemoteSnapshot& v) { v.LevelsPath = "default"; });
    if (auto why = VariantRefused(RemoteConfig::LevelsPath())) {
      const std::string fallback = FirebaseManager::DefaultValues()[RemoteKey::Levels].get<std::string>();
      Log::Warning("[CONFIG] level-list variant \"{}\" {}; playing \"{}\" and storing nothing",
                   RemoteConfig::LevelsPath(), *why, fallback);
      RemoteConfig::Update([&](RemoteSnapshot& v) { v.LevelsPath = fallback; });
    } else {
      Prefs::SetString(PrefKey::LevelsPath, RemoteConfig::LevelsPath());
    }
  }

  // Step 8.
  LevelService::Instance()->GetLevelList();
  if (loadingBar) loadingBar->SmoothProgress(Random::Range(0.9f, 0.95f), 16, 1.5f);

  // Step 9.
  if (RemoteConfig::Leaderboard()) {
    SocialService::Instance()->Initialize([self = Handle<LoadingCanvas>(this)](bool) {
      if (auto* me = self.Get()) me->ForceUpdateCheck();
    });
  } else {
    ForceUpdateCheck();
  }
}

std::string LoadingCanvas::CrossPromotionFileNameFor(std::string_view file) {
  constexpr std::string_view ext = ".mp4";
  if (auto token = ExtractToken(file)) {
    std::string name = *token + std::string(ext);
    if (CloudFileStore::IsPlainFileName(name)) return name;
    // The token itself is never logged.
    Log::Warning("CrossPromo: the creative's token is not a plain name; its video is named by its address");
  }
  return fmt::format("creative_{:016x}{}", CrossPromotionFiles::AddressHash(file), ext);
}

void LoadingCanvas::PruneCrossPromotion() {
  // Only values that were read say which creatives are named; none read, nothing is removed.
  const auto& values = RemoteConfig::CrossPromotion();
  const auto it = values.find(std::string(RemoteConfig::CrossPromotionKey));
  if (it == values.end()) return;
  if (const auto info = VideoInfo::Parse(it->second)) {
    CrossPromotionFiles::Prune(*info, Application::persistentDataPath());
  }
}

void LoadingCanvas::DownloadCrossPromotion() {
  // Step 1 and 2 of the download: the name, stored, and its place in the data folder.
  const std::string name = CrossPromotionFileNameFor(RemoteConfig::CrossPromotionFile());
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.CrossPromotionFileName = name; });
  Prefs::SetString(PrefKey::CrossPromotionFileName, name);
  const std::filesystem::path path = Application::persistentDataPath() / name;
  // Step 3: a complete download from an earlier start (a download lands only when complete).
  std::error_code ec;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
    _isStorageInit = true;
    return;
  }
  CloudFileStore* store = FirebaseManager::Instance()->Storage();
  if (!store) {
    Log::Warning("CrossPromo: the cloud file store is not available; no download");
    _isStorageInit = true;
    return;
  }
  // Step 4.
  Log::Info("CrossPromo: start to download");
  download_ = std::make_shared<Download>();
  auto progress = [](const DownloadState& s) {
    Log::Info("Cross Promotion: Progress: {} of {} bytes transferred.", s.bytesTransferred, s.totalByteCount);
  };
  auto done = [self = Handle<LoadingCanvas>(this), download = download_](const DownloadResult& result) {
    if (!result.faulted && !result.cancelled) Log::Info("CrossPromo: Download finished.");
    if (!download->outlived) {
      if (LoadingCanvas* me = self.Get()) me->_isStorageInit = true;
      return;
    }
    // The start went on without it: the player it left waiting is warmed up now.
    if (VideoPlayerController::HasInstance() &&
        VideoPlayerController::Instance()->state() == VideoPlayerController::State::Downloading) {
      VideoPlayerController::Instance()->WarmUp();
    }
  };
  store->GetFile(ExtractBaseUrl(RemoteConfig::CrossPromotionFile()), path, progress, done);
}

std::optional<std::string> LoadingCanvas::VariantRefused(std::string_view variant) {
  if (variant.empty()) return "is empty";
  const std::string asset = std::string(LevelService::VariantPrefix) + std::string(variant) + ".json";
  if (!ResourceStore::Instance().Resolve(asset)) return "is not a name the resource store takes";
  if (!ResourceStore::Instance().Exists(asset)) return "names no level list";
  return std::nullopt;
}

void LoadingCanvas::ForceUpdateCheck() {
  // Only the first sign-in callback counts.
  if (forceUpdateChecked_) return;
  forceUpdateChecked_ = true;
  if (loadingBar) loadingBar->UpdateProgress(1.0f);
  StartRoutine([](LoadingCanvas* self) -> Routine {
    co_await WaitSecondsRealtime(1.0f);
    if (RemoteConfig::IsUpdateRequired(Application::version())) {
      if (self->updateModal) self->updateModal->Show();
      co_return;
    }
    self->StartRoutine(self->LaunchGame());
  }(this));
}

void LoadingCanvas::DownloadUpdate() {
  Application::OpenURL(StoreURL);
  Application::Quit();
}

Routine LoadingCanvas::LaunchGame() {
  // Step 10.
  if (ConnectionManager::HasInstance()) ConnectionManager::Instance()->onPinged = nullptr;
  GameManager::SetIsLoadingComplete(true);
  GameManager::GameData();
  if (RemoteConfig::AppOpen() == 0) {
    Prefs::SetInt(PrefKey::EntranceCount, 0);
    EnterHome();
    co_return;
  }
  AdService* ads = AdService::Instance();
  if (EntranceCount < RemoteConfig::AppOpen() || !ads) {
    EnterHome();
    co_return;
  }
  co_await WaitUntilWithTimeout([] { return AdService::Instance() && AdService::Instance()->IsAppOpenReady(); }, 2);
  // Step 11: enter home once the advert is dismissed, fails, or cannot be shown.
  appOpenReload_ = AdService::ReloadAppOpenAd().Subscribe([self = Handle<LoadingCanvas>(this)] {
    if (auto* me = self.Get()) me->EnterHomeAfterAppOpen();
  });
  ads = AdService::Instance();
  if (!ads) {
    EnterHomeAfterAppOpen();
    co_return;
  }
  ads->ShowAppOpenAd([self = Handle<LoadingCanvas>(this)] {
    if (auto* me = self.Get()) me->EnterHomeAfterAppOpen();
  });
}

void LoadingCanvas::EnterHomeAfterAppOpen() {
  if (_isHomeSceneLoaded) return;
  appOpenReload_.Reset();
  Log::Info("SceneMaster: Home");
  _isHomeSceneLoaded = true;
  SceneMaster::EnterScene(GameScene::Home);
}

void LoadingCanvas::EnterHome() { SceneMaster::EnterScene(GameScene::Home); }

}  // namespace vx
