#include "social/MPFinishMenu.h"

#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "social/LeaderboardCanvas.h"
#include "social/MPUserEntry.h"

namespace vx {

namespace {

/// The template with {0} and {1} replaced; a template without them is shown as it is.
std::string FillTemplate(std::string text, const std::string& sign, const std::string& number) {
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{0}", sign}, {"{1}", number}}) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
      text.replace(at, key.size(), value);
    }
  }
  return text;
}

}  // namespace

void MPFinishMenu::Show() {
  GameObject* obj = gameObject();
  obj->SetActive(true);
  obj->SetAsLastSibling();
  if (!canvasGroup) return;
  CanvasGroup* group = canvasGroup;
  group->alpha = 0;
  group->interactable = true;
  group->blocksRaycasts = true;
  Tween::To<float>(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
                   FadeSeconds);
}

void MPFinishMenu::SetView(const std::string& selfName, const std::string& enemyName, bool userWon) {
  if (titleLabel) titleLabel->text = userWon ? "YOU HAVE WON!" : "YOU HAVE LOST!";
  if (pointsLabel) {
    pointsLabel->text = FillTemplate(pointTextTemplate, userWon ? "+" : "-", "1");
    // Deep enough to read on the white panel (5:1 and more).
    pointsLabel->color = userWon ? WonColor : LostColor;
  }
  MPUserEntry* first = userEntries[0];
  MPUserEntry* second = userEntries[1];
  if (first) first->SetView(userWon ? selfName : enemyName, true, userWon);
  if (second) second->SetView(userWon ? enemyName : selfName, false, !userWon);
  for (std::size_t i = 0; i < userEntries.size(); ++i) {
    if (userEntries[i]) userEntries[i]->Animate(static_cast<float>(i) * EntryStagger);
  }
}

void MPFinishMenu::MainMenu() {
  AudioManager::Instance()->PlayButton();
  if (GameManager::GameData().MultiplayerSessions % ClimbEvery != 0) {
    SceneMaster::EnterScene(GameScene::Home);
    return;
  }
  SceneMaster::SetSceneParams({LeaderboardCanvas::TransitionParam});
  SceneMaster::EnterScene(GameScene::Leaderboard);
}

}  // namespace vx
