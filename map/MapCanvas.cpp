#include "map/MapCanvas.h"

#include "core/GameManager.h"
#include "levels/FlagPack.h"
#include "levels/LevelService.h"
#include "map/MapController.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

#include <fmt/format.h>

namespace vx {

void MapCanvas::Awake() {
  CanvasController::Awake();
  if (percentageRibbon) percentageRibbon->transform().localScale = {0, 0, 0};
  const auto& pack = LevelService::Instance()->activeFlagPack;
  const std::size_t index = pack ? static_cast<std::size_t>(pack->targetMap) : 0;
  for (std::size_t i = 0; i < maps.size(); ++i) {
    if (maps[i]) maps[i]->gameObject()->SetActive(i == index);
  }
  active_ = index < maps.size() ? maps[index] : nullptr;
  if (tour2Obj) {
    tour2Obj->SetActive(!pack && GameManager::GameData().CurrentLevel() > MapController::TourLength);
  }
  FadeIn();
}

TweenHandle MapCanvas::FadeIn() {
  if (!blackoutImg) return {};
  blackoutImg->color.a = 1;
  return DOFade(blackoutImg, 0, FadeInSeconds);
}

TweenHandle MapCanvas::FadeOut() {
  if (!blackoutImg) return {};
  return DOFade(blackoutImg, 1, FadeOutSeconds);
}

void MapCanvas::ShowPercentage(int percentage) {
  if (percentageTitle) percentageTitle->text = fmt::format("DISCOVERED {}%", percentage < 2 ? 1 : percentage);
  if (percentageRibbon) Tween::DOScale(percentageRibbon, 1.0f, PopSeconds).SetEase(Ease::OutBack);
}

void MapCanvas::SetLevelLabel(const std::string& text) {
  if (levelLabel) levelLabel->text = "PLAY " + text;
}

void MapCanvas::ShowButton() {
  if (!continueButton) return;
  continueButton->SetActive(true);
  continueButton->transform().localScale = {0, 0, 0};
  Tween::DOScale(continueButton, 1.0f, PopSeconds).SetEase(Ease::OutBack).SetDelay(ButtonDelay);
}

}  // namespace vx
