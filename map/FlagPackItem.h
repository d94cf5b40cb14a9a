#pragma once
// Card of an owned flag pack: its picture, progress and play button, and the gift icon whose
// panel explains the completion reward.
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

#include <functional>
#include <memory>

namespace vx {

class GameObject;
class Image;
class Slider;
class Text;
struct FlagPack;
struct RectTransform;

class FlagPackItem : public Component {
 public:
  static constexpr float GiftPanelSeconds = 0.3f;

  Image* backgroundImage = nullptr;
  Image* flagImage = nullptr;
  Slider* progressFill = nullptr;
  Text* titleLabel = nullptr;
  Text* progressLabel = nullptr;
  GameObject* giftIcon = nullptr;
  GameObject* giftDetails = nullptr;
  GameObject* playButton = nullptr;
  GameObject* completedObj = nullptr;
  std::function<void(std::shared_ptr<FlagPack>)> OnPlay;
  std::shared_ptr<FlagPack> flagPack;

  void SetView(std::shared_ptr<FlagPack> pack, bool showGift, int progress);
  void OnPlayClick();
  void ToggleGiftDetails();
  bool GiftDetailsOpen() const { return giftOpen_; }
  void Update() override;

 private:
  bool giftOpen_ = false;
  TweenHandle giftTween_;
};

}  // namespace vx
