#include "rewards/LevelCompleteScreen.h"

#include "ads/AdService.h"
#include "core/Counters.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "levels/FlagCatalogue.h"
#include "levels/LevelData.h"
#include "map/FactsCard.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "rewards/CoinsComponent.h"
#include "rewards/LevelCompleteEventSystem.h"
#include "rewards/ScreenPoint.h"
#include "rewards/TrophyFlag.h"
#include "services/AudioManager.h"

#include <fmt/format.h>

namespace vx {

namespace {
void SetVisible(Button* button, bool visible) {
  if (button) button->gameObject()->SetActive(visible);
}
}  // namespace

void LevelCompleteScreen::Awake() {
  Handle<LevelCompleteScreen> self(this);
  opened_ = LevelCompleteEventSystem::OpenLevelCompleteScreen().Subscribe([self](int coins) {
    if (LevelCompleteScreen* s = self.Get()) s->OnOpenLevelCompleteScreen(coins);
  });
  if (coinsComponent) {
    countedUp_ = coinsComponent->AnimationCompleted.Subscribe([self] {
      if (LevelCompleteScreen* s = self.Get()) s->LoadNextLevel();
    });
  }
  if (totalCoinsText) totalCoinsText->text = FormatN0(GameManager::GameData().Coins);
  gameObject()->SetActive(false);

  AdService* ads = AdService::Instance();
  if (!ads) Log::Warning("[LevelComplete] no ad service; offering the plain reward only");
  rewardedVideoAvailable_ = ads && ads->IsRewardedVideoAvailable();
  SetVisible(rewardedAdButton, rewardedVideoAvailable_);
  SetVisible(continueButton, !rewardedVideoAvailable_);
}

void LevelCompleteScreen::OnOpenLevelCompleteScreen(int coinOfLevel) {
  if (ProgressBar) ProgressBar->SetActive(CanShowProgressBar());
  if (CanShowProgressBar()) {
    if (Label) Label->text = fmt::format("{}/{}", CurrentLevel(), MaxLevel());
    if (slider) slider->SetValue(MaxLevel() != 0 ? static_cast<float>(CurrentLevel()) / static_cast<float>(MaxLevel()) : 0.0f);
  }
  if (coinOfLevel < 0) {
    Log::Warning("[LevelComplete] coin reward {} is negative; crediting nothing", coinOfLevel);
    coinOfLevel = 0;
  }
  coinOfLevel_ = coinOfLevel;
  AddCoins();
  gameObject()->SetActive(true);
  if (group) {
    group->alpha = 0;
    DOFade(group, 1, FadeInSeconds);
  }
  ShowTrophy();
  if (rewardedVideoAvailable_) StartRoutine(RevealContinueButton());
}

void LevelCompleteScreen::ShowTrophy() {
  if (!trophy) return;
  std::shared_ptr<const LevelData> level = wonLevel ? wonLevel() : nullptr;
  won_ = level;
  if (level) {
    trophy->Show(*level);
  } else if (trophy->frame) {
    trophy->frame->SetActive(false);
  }
  if (factsBadge) factsBadge->SetActive(level && FlagCatalogue::Current().Facts(level->assetName));
}

void LevelCompleteScreen::ToggleFacts() {
  if (!factsCard || !won_) return;
  if (factsCard->IsShown()) {
    factsCard->Hide();
  } else if (factsCard->Show(won_->assetName, won_->Name)) {
    AudioManager::Instance()->PlayButton();
  }
}

void LevelCompleteScreen::AddCoins() {
  // The coins recorded with the win are the ones paid, once: what is left pending goes too.
  GameData& data = GameManager::GameData();
  if (data.PendingReward) coinOfLevel_ = data.PendingReward->coins;
  data.Coins = Counters::Add(data.Coins, coinOfLevel_);
  if (data.PendingReward) {
    data.PendingReward->coins = 0;
    data.PayPendingReward();
  }
  DataManager::Save();
  if (continueButtonCoinAmountText) continueButtonCoinAmountText->text = fmt::format("{}", coinOfLevel_);
  if (rewardedAdButtonCoinAmountText) rewardedAdButtonCoinAmountText->text = fmt::format("{}", coinOfLevel_ * 2);
}

Routine LevelCompleteScreen::RevealContinueButton() {
  co_await WaitSeconds(continueButtonActivationSeconds);
  if (!continueButton) co_return;
  GameObject* button = continueButton->gameObject();
  button->transform().localScale = {0, 0, 0};
  button->SetActive(true);
  Tween::DOScale(button, 1.0f, ContinueRevealDuration).SetEase(Ease::OutBack);
}

void LevelCompleteScreen::StoreOrigin(Button* button) {
  const Vec2 p = button ? ScreenPoint::Of(button->gameObject()) : Vec2{0, 0};
  xPositionOfClickedButton_ = p.x;
  yPositionOfClickedButton_ = p.y;
}

void LevelCompleteScreen::HideButtons() {
  SetVisible(continueButton, false);
  SetVisible(rewardedAdButton, false);
  // The coins fly from the buttons to the counter in full view.
  if (factsCard) factsCard->Hide();
}

void LevelCompleteScreen::Continue() {
  StoreOrigin(continueButton);
  HideButtons();
  if (!coinsComponent) {
    LoadNextLevel();
    return;
  }
  coinsComponent->PlayAnimation(coinOfLevel_, GameManager::GameData().Coins - coinOfLevel_,
                                xPositionOfClickedButton_, yPositionOfClickedButton_);
}

void LevelCompleteScreen::OpenRewardedAd() {
  StoreOrigin(rewardedAdButton);
  HideButtons();
  // The advert may outlast the reveal delay: the continue button must not pop in under it.
  StopAllRoutines();
  Handle<LevelCompleteScreen> self(this);
  auto onClosed = [self](bool earned) {
    if (LevelCompleteScreen* s = self.Get()) s->OnRewardedAdClosed(earned);
  };
  AdService* ads = AdService::Instance();
  if (!ads) {
    onClosed(false);
    return;
  }
  ads->ShowRewardedAd(onClosed);
}

void LevelCompleteScreen::OnRewardedAdClosed(bool earned) {
  StopAllRoutines();
  if (!earned) {
    if (continueButton) {
      Tween::Kill(continueButton->gameObject());
      continueButton->gameObject()->transform().localScale = {1, 1, 1};
    }
    SetVisible(continueButton, true);
    return;
  }
  if (AdService* ads = AdService::Instance()) ads->IsInterstitialAdBlocked = true;
  GameData& data = GameManager::GameData();
  data.Coins = Counters::Add(data.Coins, coinOfLevel_);
  DataManager::Save();
  if (!coinsComponent) {
    LoadNextLevel();
    return;
  }
  coinsComponent->PlayAnimation(coinOfLevel_ * 2, data.Coins - coinOfLevel_ * 2, xPositionOfClickedButton_,
                                yPositionOfClickedButton_);
}

void LevelCompleteScreen::LoadNextLevel() { LevelCompleteEventSystem::CallLoadNextLevel(); }

}  // namespace vx
