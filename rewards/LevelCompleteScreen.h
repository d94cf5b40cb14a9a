#pragma once
// The screen shown over the game when a level is won. It credits the level's coins and saves at
// once, offers them plain or doubled after a rewarded advert, shows the progress through the
// active flag pack, then runs the coin count-up and asks for the next level. It is opened and
// closed through LevelCompleteEventSystem, never called by the level controller directly, and
// hidden by deactivating its own object.
#include "core/GameContext.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace vx {

class Button;
class CanvasGroup;
class CoinsComponent;
class FactsCard;
class GameObject;
class Slider;
class Text;
class TrophyFlag;
struct LevelData;

class LevelCompleteScreen : public Component {
 public:
  /// Seconds of the continue button's pop-in beside the advert button.
  static constexpr float ContinueRevealDuration = 0.5f;
  /// Seconds the screen takes to fade in over the game when it opens.
  static constexpr float FadeInSeconds = 0.25f;

  // The pack-progress bar's state; it lives in the game context so that scene flow can clear it
  // without this screen.
  static bool& CanShowProgressBar() { return GameContext::Current().levelComplete.CanShowProgressBar; }
  static std::int32_t& CurrentLevel() { return GameContext::Current().levelComplete.CurrentLevel; }
  static std::int32_t& MaxLevel() { return GameContext::Current().levelComplete.MaxLevel; }

  // ---- Set by the scene builder ----
  /// The whole screen, faded in when it opens.
  CanvasGroup* group = nullptr;
  GameObject* ProgressBar = nullptr;
  Slider* slider = nullptr;
  /// "{current}/{max}".
  Text* Label = nullptr;
  CoinsComponent* coinsComponent = nullptr;
  Text* totalCoinsText = nullptr;
  Text* continueButtonCoinAmountText = nullptr;
  Text* rewardedAdButtonCoinAmountText = nullptr;
  Button* continueButton = nullptr;
  Button* rewardedAdButton = nullptr;
  /// Delay before the continue button joins the advert button.
  float continueButtonActivationSeconds = 2.0f;
  /// The flag just painted, shown as the level's trophy.
  TrophyFlag* trophy = nullptr;
  /// The level just won, asked when the screen opens; null answers leave the trophy hidden.
  std::function<std::shared_ptr<const LevelData>()> wonLevel;
  /// The card about the flag just won: a tap on the trophy shows it and a tap on it hides it;
  /// collecting hides it too. Only offered, with its badge on the trophy, when there are facts.
  FactsCard* factsCard = nullptr;
  GameObject* factsBadge = nullptr;

  /// A tap on the trophy: shows the facts card, or hides it when shown.
  void ToggleFacts();

  /// Collect the plain reward (the continue button).
  void Continue();
  /// Watch a rewarded advert to collect the reward a second time (the advert button).
  void OpenRewardedAd();

  // ---- State, for tests ----
  int coinOfLevel() const { return coinOfLevel_; }
  bool isRewardedVideoAvailable() const { return rewardedVideoAvailable_; }
  float xPositionOfClickedButton() const { return xPositionOfClickedButton_; }
  float yPositionOfClickedButton() const { return yPositionOfClickedButton_; }

  void Awake() override;

 private:
  void OnOpenLevelCompleteScreen(int coinOfLevel);
  void AddCoins();
  void ShowTrophy();
  void StoreOrigin(Button* button);
  void HideButtons();
  void OnRewardedAdClosed(bool earned);
  void LoadNextLevel();
  Routine RevealContinueButton();

  int coinOfLevel_ = 0;
  float xPositionOfClickedButton_ = 0;
  float yPositionOfClickedButton_ = 0;
  bool rewardedVideoAvailable_ = false;
  Subscription opened_;
  Subscription countedUp_;
  std::shared_ptr<const LevelData> won_;
};

}  // namespace vx
