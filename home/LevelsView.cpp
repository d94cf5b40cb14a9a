#include "home/LevelsView.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "home/LevelPoint.h"
#include "ui/ScrollViewFocusFunctions.h"
#include "levels/LevelService.h"
#include "map/MapController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"

#include <string>

namespace vx {

namespace {
/// A point's height in the path: where its layout put it plus any offset of its own.
float PointY(const LevelPoint* p) {
  const RectTransform& t = p->gameObject()->transform();
  return t.anchoredPosition.y + t.localPosition.y;
}
}  // namespace

void LevelsView::Start() { InitializeView(); }

LevelPoint* LevelsView::currentPoint() const {
  if (listIntOffset < 0 || listIntOffset >= static_cast<int>(levelPoints.size())) return nullptr;
  return levelPoints[static_cast<std::size_t>(listIntOffset)];
}

void LevelsView::InitializeView() {
  if (levelListRoot) LayoutRebuilder::ForceRebuildLayoutImmediate(levelListRoot);
  if (levelPoints.empty()) return;
  LevelService* service = LevelService::Instance();
  const auto& pack = service->activeFlagPack();
  const int size = pack ? static_cast<int>(pack->levels.list.size()) : GameManager::TotalLevels;
  const int current = pack ? service->packLevel() : GameManager::GameData().CurrentLevel();

  const float firstY = PointY(levelPoints[0]);
  float progressLength = 0;
  int hidden = 0;
  float trackFrom = 0, trackTo = 0;
  bool anyShown = false;
  for (int i = 0; i < static_cast<int>(levelPoints.size()); ++i) {
    LevelPoint* point = levelPoints[static_cast<std::size_t>(i)];
    const int level = current + i - listIntOffset;
    if (level <= 0) {
      point->Hide();
      ++hidden;
      continue;
    }
    if (pack && level > size) {
      point->gameObject()->SetActive(false);
      continue;
    }
    point->gameObject()->SetActive(true);
    point->Reveal();
    if (!anyShown) trackFrom = PointY(point);
    anyShown = true;
    trackTo = PointY(point);
    if (i == listIntOffset) {
      point->SetView(level, unlockedSprite, true);
      point->ToggleReady(true);
      progressLength = PointY(point) - firstY;
    } else if (i < listIntOffset) {
      point->SetView(level, completedSprite, true);
      point->ToggleRewardObject(false);
    } else {
      point->SetView(level, lockedSprite, false);
    }
  }

  if (progressVerticalFill) {
    const int anchor = hidden + 3;
    GameObject* bar = progressVerticalFill->gameObject()->parent();
    if (bar && anchor < static_cast<int>(levelPoints.size())) {
      const RectTransform& at = levelPoints[static_cast<std::size_t>(anchor)]->gameObject()->transform();
      bar->transform().anchoredPosition = at.anchoredPosition;
      bar->transform().localPosition = at.localPosition;
    }
    progressVerticalFill->gameObject()->transform().sizeDelta.y =
        progressLength - PointSpacing * static_cast<float>(hidden);
  }
  if (pathTrack) {
    RectTransform& t = pathTrack->transform();
    t.anchoredPosition.y = trackFrom;
    t.sizeDelta.y = trackTo - trackFrom;
  }
  if (playButtonLabel) playButtonLabel->text = "LEVEL " + std::to_string(current);
  Log::Debug("Fillps: {}", firstY);
  if (LevelPoint* cur = currentPoint()) Log::Debug("Fillp: {}", PointY(cur));
  Log::Debug("Fill: {}", progressLength);

  if (scrollRect) {
    if (LevelPoint* cur = currentPoint()) ScrollViewFocusFunctions::FocusOnItem(*scrollRect, *cur->gameObject());
  }
}

void LevelsView::Play() {
  AudioManager::Instance()->PlayButton();
  Context().PlayRequest({.intro = true});
}

void LevelsView::Race() {
  AudioManager::Instance()->PlayButton();
  SceneMaster::EnterScene(GameScene::Race);
}

void LevelsView::OpenMap() {
  AudioManager::Instance()->PlayButton();
  MapController::OpenFromHome(Context());
}

void LevelsView::Leaderboard() { SceneMaster::EnterScene(GameScene::Leaderboard); }

}  // namespace vx
