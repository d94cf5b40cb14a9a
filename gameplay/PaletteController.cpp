#include "gameplay/PaletteController.h"

#include "core/GameManager.h"
#include "core/RandomUtils.h"
#include "gameplay/ColorButton.h"
#include "gameplay/ColorSymbols.h"
#include "gameplay/GameController.h"
#include "levels/ColorHex.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "services/AudioManager.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vx {

void PaletteController::Awake() {
  restPosition_ = transform().anchoredPosition;
  GameManager::Instance()->SetPaletteController(this);
}

void PaletteController::OnDestroy() {
  if (GameManager::HasInstance() && GameManager::Instance()->PaletteController() == this) {
    GameManager::Instance()->SetPaletteController(nullptr);
  }
}

Color PaletteController::SelectedColor() const {
  if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(colorButtons.size())) {
    return Color::Clear();
  }
  return colorButtons[static_cast<std::size_t>(selectedIndex_)]->Color();
}

std::vector<Color>& PaletteController::Randomize(std::vector<Color>& array) {
  const int n = static_cast<int>(array.size());
  if (n <= 1) return array;
  SeededRandom random(static_cast<std::uint64_t>(static_cast<std::int64_t>(RandomUtils::RandomSeed()) +
                                                 GameController::currentLevel()));
  for (int k = n - 1; k >= 1; --k) {
    const int j = random.Range(0, k + 1);
    std::swap(array[static_cast<std::size_t>(k)], array[static_cast<std::size_t>(j)]);
  }
  return array;
}

void PaletteController::Initialize(std::vector<Color> colors, bool animate) {
  const bool symbols = ColorSymbols::Enabled();
  const std::vector<Color> symbolKey = levelColors.empty() ? colors : levelColors;
  Randomize(colors);
  // A centred row in creation order; dropped swatches leave their place empty, so nothing
  // moves under the player's finger.
  const float count = static_cast<float>(colors.size());
  const float spacing = count > 1 ? std::min(swatchSpacing, rowWidth / count) : swatchSpacing;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    ColorButton* swatch = colorPrefab ? colorPrefab(colorsRoot ? colorsRoot : gameObject()) : nullptr;
    if (!swatch) {
      Log::Error("[PaletteController] no swatch template; the palette stays empty");
      return;
    }
    colorButtons.push_back(swatch);
    swatch->Initialize(colors[i]);
    if (symbols) swatch->SetSymbol(ColorSymbols::Picture(ColorSymbols::SymbolOf(symbolKey, colors[i])));
    swatch->gameObject()->SetName("Swatch_" + std::to_string(i));
    swatch->transform().anchoredPosition = {(static_cast<float>(i) - (count - 1) / 2) * spacing, 0};
    const int index = static_cast<int>(i);
    if (swatch->button) swatch->button->onClick.Add([this, index] { Select(index); });
    if (animate) {
      GameObject* obj = swatch->gameObject();
      obj->transform().localScale = {0, 0, 0};
      Tween::DOScale(obj, 1, PopDuration).SetEase(Ease::OutBack).SetDelay(PopDelay + PopStagger * index);
    }
  }
  selectedIndex_ = 0;
  UpdateView();
}

void PaletteController::Select(int index) {
  selectedIndex_ = index;
  AudioManager::Instance()->PlayAudio(AudioManager::Sound::Pop, 1);
  AudioManager::Instance()->Vibrate(VibrationType::Selection);
  UpdateView();
}

void PaletteController::UpdateView() {
  for (std::size_t i = 0; i < colorButtons.size(); ++i) {
    colorButtons[i]->SetView(static_cast<int>(i) == selectedIndex_);
  }
}

void PaletteController::UpdateSelectedColor(std::string_view hex) {
  selectedIndex_ = -1;
  for (std::size_t i = 0; i < colorButtons.size(); ++i) {
    if (ColorHex::Format(colorButtons[i]->Color()) == hex) {
      selectedIndex_ = static_cast<int>(i);
      return;
    }
  }
}

void PaletteController::DropColor(std::string_view hex) {
  for (std::size_t i = 0; i < colorButtons.size(); ++i) {
    ColorButton* swatch = colorButtons[i];
    if (ColorHex::Format(swatch->Color()) != hex) continue;
    swatch->gameObject()->SetActive(false);
    if (static_cast<int>(i) != selectedIndex_) return;
    selectedIndex_ = -1;
    for (std::size_t k = 0; k < colorButtons.size(); ++k) {
      if (colorButtons[k]->gameObject()->activeSelf()) {
        selectedIndex_ = static_cast<int>(k);
        break;
      }
    }
    UpdateView();
    return;
  }
  Log::Warning("[PaletteController] DropColor: no swatch of colour {}", hex);
}

void PaletteController::Show() {
  if (canvasGroup) {
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
    CanvasGroup* group = canvasGroup;
    Tween::To<float>(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
                     0.4f)
        .SetDelay(0.7f);
  }
  GameObject* obj = gameObject();
  obj->transform().anchoredPosition = {restPosition_.x, restPosition_.y - 100};
  Tween::DOAnchorPos(obj, restPosition_, 0.5f).SetEase(Ease::OutBack).SetDelay(0.7f);
}

void PaletteController::Hide() {
  if (!canvasGroup) return;
  Tween::Kill(canvasGroup);
  canvasGroup->alpha = 0;
  canvasGroup->interactable = false;
}

}  // namespace vx
