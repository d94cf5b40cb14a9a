#include "rewards/TrophyFlag.h"

#include "levels/FlagCatalogue.h"
#include "levels/LevelData.h"
#include "map/FlagPicture.h"
#include "map/NameFit.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace vx {

Vec2 TrophyFlag::Fit(Vec2 flagSize, Vec2 box) {
  if (flagSize.x <= 0 || flagSize.y <= 0) return {0, 0};
  const float scale = std::min(box.x / flagSize.x, box.y / flagSize.y);
  return {std::round(flagSize.x * scale), std::round(flagSize.y * scale)};
}

void TrophyFlag::Show(const LevelData& level) {
  const FlagTemplate& flag = level.flagPrefab;
  if (nameLabel) {
    nameLabel->text = FlagCatalogue::Current().Name(level);
    FitName(*nameLabel);
  }
  // The masks' own resolution: a finer picture would add no detail.
  const float maskScale = flag.maskScale > 0 ? flag.maskScale : 0.5f;
  const int side = static_cast<int>(std::lround(std::max(flag.width, flag.height) * maskScale));
  Bitmap bitmap = side > 0 ? FlagPicture::Compose(level, std::clamp(side, 16, 1024)) : Bitmap{};
  if (!frame || !picture || bitmap.width <= 0) {
    Log::Warning("[LevelComplete] no trophy picture for {}", level.assetName);
    if (frame) frame->SetActive(false);
    return;
  }
  sprite_ = Sprite::FromImage("Trophy/" + level.assetName, std::move(bitmap));
  picture->sprite = sprite_;
  const Vec2 size = Fit({flag.width, flag.height}, box);
  picture->gameObject()->transform().sizeDelta = size;
  frame->transform().sizeDelta = {size.x + 2 * padding, size.y + 2 * padding};
  frame->SetActive(true);
  frame->transform().localScale = {0, 0, 1};
  Tween::DOScale(frame, 1.0f, PopInSeconds).SetEase(Ease::OutBack);
}

}  // namespace vx
