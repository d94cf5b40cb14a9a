#include "map/FlagPackItem.h"

#include "levels/FlagCatalogue.h"
#include "levels/FlagPack.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace vx {

void FlagPackItem::SetView(std::shared_ptr<FlagPack> pack, bool showGift, int progress) {
  flagPack = std::move(pack);
  if (!flagPack) return;
  const int count = static_cast<int>(flagPack->levels.list.size());
  if (backgroundImage) backgroundImage->SetSprite(flagPack->promoSprite);
  if (flagImage) flagImage->SetSprite(flagPack->flagSprite);
  if (titleLabel) titleLabel->text = FlagCatalogue::Current().PackTitle(*flagPack);
  if (progressLabel) progressLabel->text = fmt::format("{}/{}", progress, count);
  if (progressFill) progressFill->SetValueWithoutNotify(count > 0 ? static_cast<float>(progress) / count : 0.0f);
  const bool completed = progress >= count;
  if (playButton) playButton->SetActive(!completed);
  if (completedObj) completedObj->SetActive(completed);
  if (giftIcon) giftIcon->SetActive(showGift);
  if (giftDetails) giftDetails->SetActive(false);
}

void FlagPackItem::OnPlayClick() {
  if (OnPlay && flagPack) OnPlay(flagPack);
}

void FlagPackItem::ToggleGiftDetails() {
  if (!giftIcon || !giftIcon->activeInHierarchy() || !giftDetails) return;
  if (giftTween_.IsActive() && giftTween_.IsPlaying()) return;
  giftOpen_ = !giftOpen_;
  if (giftOpen_) {
    giftDetails->SetActive(true);
    giftDetails->transform().localScale = {0, 0, 0};
    giftTween_ = Tween::DOScale(giftDetails, 1.0f, GiftPanelSeconds).SetEase(Ease::OutBack);
  } else {
    GameObject* panel = giftDetails;
    giftTween_ = Tween::DOScale(giftDetails, 0.0f, GiftPanelSeconds).SetEase(Ease::InBack).OnComplete([panel] {
      panel->SetActive(false);
    });
  }
}

void FlagPackItem::Update() {
  // While open, any release of the primary pointer closes the panel.
  if (giftOpen_ && Input::GetMouseButtonUp(0) && !(giftTween_.IsActive() && giftTween_.IsPlaying())) {
    ToggleGiftDetails();
  }
}

}  // namespace vx
