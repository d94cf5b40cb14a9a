#include "home/LevelsCanvas.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "home/HomeCanvas.h"
#include "home/HomeSideButton.h"
#include "home/LevelsView.h"
#include "levels/LevelService.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "services/RemoteConfig.h"
#include "ui/UIManager.h"

#include <string>

namespace vx {

void LevelsCanvas::Start() {
  UpdateView();
  homeCanvas_ = UIManager::Instance()->GetCanvas<HomeCanvas>();
  const bool inPack = LevelService::Instance()->activeFlagPack() != nullptr;
  if (worldMapButton) worldMapButton->SetActive(inPack);
  if (mapButton) mapButton->SetActive(!inPack);
  if (exploreButton) {
    if (RemoteConfig::ExploreUnlockLevel() < GameManager::GameData().CurrentLevel()) {
      exploreButton->Unlock();
    } else {
      exploreButton->SetLabel("LV." + std::to_string(RemoteConfig::ExploreUnlockLevel()));
    }
  }
  if (homeCanvas_) homeCanvas_->TryShowDailyGift();
}

void LevelsCanvas::UpdateView() {
  if (leaderboardButton) leaderboardButton->SetActive(RemoteConfig::Leaderboard());
  if (raceButton) raceButton->SetActive(RemoteConfig::Leaderboard());
}

void LevelsCanvas::GetBackToWorldMap() {
  if (worldMapButton) worldMapButton->SetActive(false);
  if (mapButton) mapButton->SetActive(true);
  Context().PlayRequest({.levels = LevelRequest::Levels::Main, .afresh = true, .enter = false});
  if (homeCanvas_) homeCanvas_->BackgroundCrossFade(std::nullopt);
  if (playButton) playButton->interactable = false;
  if (!levelsTransform) {
    if (levelsView) levelsView->InitializeView();
    if (playButton) playButton->interactable = true;
    return;
  }
  Handle<LevelsCanvas> self(this);
  Tween::DOLocalMoveY(levelsTransform, LeaveDistance, LeaveDuration)
      .SetEase(Ease::InSine)
      .OnComplete([self] {
        if (!self) return;
        Tween::DOLocalMoveY(self->levelsTransform, 0, ReturnDuration)
            .SetEase(Ease::OutBack, 1)
            .SetDelay(ReturnDelay);
        if (self->levelsView) self->levelsView->InitializeView();
        if (self->playButton) self->playButton->interactable = true;
      });
}

}  // namespace vx
