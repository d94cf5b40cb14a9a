#pragma once
// The flag-pack browser: owned packs as playable cards with their progress, the others as
// locked cards priced in coins or offered for a rewarded advert.
#include "core/GameContext.h"
#include "ui/CanvasController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class BasicModal;
class CanvasGroup;
class FlagPackItem;
class FlagPackItemLocked;
class FlagPackRewardModal;
class FlagPackUnlockModal;
class GameObject;
class Image;
class ParticleSystem;
class Text;
struct FlagPack;

class ExploreCanvas : public CanvasController {
 public:
  static constexpr float TitleFadeSeconds = 0.75f;
  static constexpr float SlideSeconds = 0.4f;
  static constexpr float ItemsDelay = 0.25f;
  static constexpr float SlideDistance = 25;
  static constexpr float CardPopSeconds = 0.5f;
  static constexpr float CardPopOvershoot = 4;

  /// The game context, handed over by the scene builder (the installed one when none was).
  GameContext* context = nullptr;
  GameContext& Context() const { return context ? *context : GameContext::Current(); }

  GameObject* itemRoot = nullptr;
  std::function<FlagPackItem*(GameObject* parent)> itemPrefab;
  std::function<FlagPackItemLocked*(GameObject* parent)> itemLockedPrefab;
  std::vector<std::shared_ptr<FlagPack>> flagPacks;
  FlagPackUnlockModal* flagPackUnlockModal = nullptr;
  BasicModal* flagPackUnlockRvModal = nullptr;
  BasicModal* notEnoughCoinsModal = nullptr;
  FlagPackRewardModal* flagPackRewardModal = nullptr;
  CanvasGroup* titleGroup = nullptr;
  CanvasGroup* itemsGroup = nullptr;
  Image* _thumbnailUnlockModal = nullptr;
  Image* _thumbnailUnlockRVModal = nullptr;
  std::function<ParticleSystem*(GameObject* parent)> unlockConfettiFx;
  std::string packToUnlock;

  // ---- Set by the screen that embeds the page (the home screen's counters) ----
  Text* coinsLabel = nullptr;
  std::function<void(GameObject* target, int count, float interval)> spawnCoinsReversed;

  void Awake() override;
  void Start() override;
  void Show() override;
  void Initialize();
  /// Offers `pack` for a rewarded advert (the locked card's advert button).
  void OpenRewardedOffer(std::shared_ptr<FlagPack> pack);
  /// The offer's button.
  void UnlockWithRV(std::shared_ptr<FlagPack> pack);
  /// The pack the rewarded offer is about.
  std::shared_ptr<FlagPack> offeredPack;

  void OnPackUnlock(std::shared_ptr<FlagPack> pack);
  void OnPackUnlockFailed();
  void OnPackPlay(std::shared_ptr<FlagPack> pack);

  static bool Owns(const FlagPack& pack);
  /// Writes the coin total into coinsLabel.
  void RefreshCoins();

 private:
  void PopIn(GameObject* card);
  bool initialized_ = false;
};

}  // namespace vx
