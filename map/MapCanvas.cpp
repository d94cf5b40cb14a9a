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
  const auto& pack = LevelService::Instance()->activeFlagPack();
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
  if (levelLabel) levelLabel->text = "PLAY " + UpperCase(text);
}

std::string MapCanvas::UpperCase(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // Latin-1 small letters U+00E0..U+00FE (not U+00F7, the division sign) are 0x20 above
      // their capitals: the accented names of the lists (Curaçao, São Tomé, Türkiye).
      const auto next = static_cast<unsigned char>(out[i + 1]);
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7) out[i + 1] = static_cast<char>(next - 0x20);
      ++i;
    }
  }
  return out;
}

void MapCanvas::ShowButton() {
  if (!continueButton) return;
  continueButton->SetActive(true);
  continueButton->transform().localScale = {0, 0, 0};
  Tween::DOScale(continueButton, 1.0f, PopSeconds).SetEase(Ease::OutBack).SetDelay(ButtonDelay);
}

}  // namespace vx
