#include "map/MapCanvas.h"

#include "core/GameManager.h"
#include "levels/FlagPack.h"
#include "levels/LevelService.h"
#include "map/MapController.h"
#include "map/NameFit.h"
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

void MapCanvas::ShowPercentage(int percentage, int discovered, int total) {
  if (percentageTitle) {
    percentageTitle->text = discovered >= 0 && total > 0 && percentage < CountBelowPercent
                                ? fmt::format("DISCOVERED {} OF {}", discovered, total)
                                : fmt::format("DISCOVERED {}%", percentage < 2 ? 1 : percentage);
  }
  if (percentageRibbon) Tween::DOScale(percentageRibbon, 1.0f, PopSeconds).SetEase(Ease::OutBack);
}

void MapCanvas::SetLevelLabel(const std::string& text) {
  if (!levelLabel) return;
  levelLabel->text = "PLAY " + UpperCase(text);
  FitName(*levelLabel);
}

namespace {

/// The capital of a small Latin letter of the names' languages; other code points unchanged.
char32_t Capital(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1: à..þ
  if (c == 0xFF) return 0x178;                                // ÿ
  if (c == 0x131) return 'I';                                 // dotless ı
  if (c == 0x17F) return 'S';                                 // long s
  if (c == 0x259) return 0x18F;                               // schwa
  // Latin Extended-A, -B and Vietnamese: capital and small side by side, the small one odd
  // (or even) in each run.
  struct Run {
    char32_t first, last;
    bool smallOdd;
  };
  static constexpr Run runs[] = {{0x100, 0x137, true},  {0x139, 0x148, false}, {0x14A, 0x177, true},
                                 {0x179, 0x17E, false}, {0x1CD, 0x1DC, false}, {0x1DE, 0x1EF, true},
                                 {0x1F8, 0x21F, true},  {0x1E00, 0x1E95, true}, {0x1EA0, 0x1EFF, true}};
  for (const Run& r : runs) {
    if (c < r.first || c > r.last) continue;
    const bool odd = (c & 1) != 0;
    return odd == r.smallOdd ? c - 1 : c;
  }
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string MapCanvas::UpperCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    bool valid = len > 0 && i + len <= text.size();
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    for (std::size_t k = 1; valid && k < len; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + k]);
      valid = (cont & 0xC0) == 0x80;
      c = (c << 6) | (cont & 0x3F);
    }
    if (!valid) {
      // Not UTF-8: the byte goes through as it is.
      out.push_back(text[i]);
      ++i;
      continue;
    }
    AppendUtf8(out, Capital(c));
    i += len;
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
