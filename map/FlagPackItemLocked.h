#pragma once
// Card of a pack not yet owned: its price in coins, the coin unlock with the counter running
// down, and the rewarded-advert offer. While a coin unlock is in flight every tap of the game is
// swallowed, so the price cannot be paid twice.
#include "core/GameContext.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/routine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vx {

class Button;
class GameObject;
class Image;
class Text;
struct FlagPack;

/// The texts of a small offer dialog, kept with the card.
struct PopupData {
  std::string Title;
  std::string Content;
  std::string ButtonText;
};

class FlagPackItemLocked : public Component {
 public:
  static constexpr int FlyingCoins = 25;
  static constexpr float CoinInterval = 0.03f;
  static constexpr float CountDownSeconds = 1.0f;
  static constexpr float BlockSeconds = 1.5f;

  /// Raised when a coin unlock completes (the home coin counter listens).
  [[nodiscard]] static Event<>& UnlockWithCoins() { return GameContext::Current().events.unlockWithCoins; }

  Image* backgroundImage = nullptr;
  Image* flagImage = nullptr;
  Text* titleLabel = nullptr;
  Text* flagAmountLabel = nullptr;
  Text* _coinAmountLabel = nullptr;
  PopupData _popupData;
  /// The price's coin icon, where the coins fly.
  GameObject* coinObj = nullptr;
  Button* unlockButton = nullptr;
  std::function<void(std::shared_ptr<FlagPack>)> OnUnlock;
  std::function<void()> OnUnlockFailed;
  std::shared_ptr<FlagPack> flagPack;

  // ---- Set by the screen: the coin counter on show, and its coin flight ----
  Text* coinsLabel = nullptr;
  std::function<void(GameObject* target, int count, float interval)> spawnCoinsReversed;

  /// The price of `pack` from the remote values; empty when they do not price it with a positive
  /// whole number.
  static std::optional<int> Price(const FlagPack& pack);
  /// True from a coin unlock's start until its end.
  static bool UnlockInFlight() { return GameContext::Current().packUnlockInFlight; }

  void SetView(std::shared_ptr<FlagPack> pack);
  void OnUnlockClick();
  bool Available() const { return price_.has_value(); }
  void OnDisable() override;

 private:
  Routine RunUnlock(int oldTotal, int price);
  void Block(bool on);
  void Finish();
  void RecordOwned();
  std::optional<int> price_;
  Handle<GameObject> blocker_;
  bool mine_ = false;
};

}  // namespace vx
