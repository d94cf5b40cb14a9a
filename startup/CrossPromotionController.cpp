#include "startup/CrossPromotionController.h"

#include "core/PrefKeys.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "services/AnalyticsEvents.h"
#include "services/FirebaseManager.h"
#include "services/RemoteConfig.h"
#include "startup/VideoPlayerController.h"

namespace vx {

void CrossPromotionController::Start() { StartRoutine(ShowRoutine()); }

Routine CrossPromotionController::ShowRoutine() {
  waiting_ = true;
  // The process's controller is looked up at each check, never held across a wait.
  while (!VideoPlayerController::Instance()->CanShowAd()) {
    co_await WaitSeconds(PollSeconds);
    if (!RemoteConfig::IsCrossPromoActive()) {
      Log::Info("CrossPromo: is not active");
      waiting_ = false;
      co_return;
    }
    // A missing or unplayable file will not appear later in this process: waiting ends here.
    if (VideoPlayerController::Instance()->NothingToShow()) {
      Log::Info("CrossPromo: no video to show; the card stays hidden");
      waiting_ = false;
      co_return;
    }
  }
  waiting_ = false;
  if (Prefs::GetInt(PrefKey::EntranceCountForCrossPromo, 0) < RemoteConfig::CrossPromoSessionInterval() + 1) co_return;
  Show();
}

void CrossPromotionController::Show() {
  if (_gameName) _gameName->text = RemoteConfig::CrossPromotionGameName();
  if (_adUI) _adUI->SetActive(true);
  if (_button) _button->SetActive(true);
  showing_ = true;
  player_ = VideoPlayerController::Instance()->videoPlayer();
  if (VideoPlayer* player = player_.Get()) {
    player->SetTarget(videoSurface);
    player->Play();
  }
  Log::Info("Cross Promotion: Video playback started.");
}

void CrossPromotionController::OnEnable() {
  if (VideoPlayer* player = player_.Get()) player->Play();
}

void CrossPromotionController::OnDisable() {
  // Disabling ends the routine, and it is not started again.
  waiting_ = false;
  // Nobody sees the card: the clip stops where it is (also when the home screen goes).
  if (VideoPlayer* player = player_.Get()) player->Pause();
}

void CrossPromotionController::Enable() { gameObject()->SetActive(true); }

void CrossPromotionController::Disable() { gameObject()->SetActive(false); }

void CrossPromotionController::OnClick() {
  Log::Info("FirebaseEvent: {}", AnalyticsEvents::CrossPromoClick);
  FirebaseManager::Instance()->LogEvent(AnalyticsEvents::CrossPromoClick);
  // Only http and https addresses open, through the platform's handler and never a shell.
  Application::OpenURL(RemoteConfig::CrossPromotionAdjustUrl());
}

}  // namespace vx
