#include "rewards/DailyGiftModal.h"

#include "ads/AdService.h"
#include "core/Counters.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "rewards/DailyGiftNotifications.h"
#include "services/AnalyticsEvents.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "ui/AlertIcon.h"
#include "ui/AlertManager.h"

#include <random>
#include <string>
#include <utility>

namespace vx {

std::string DailyGiftModal::PrizeText(int amount) {
  return std::to_string(amount) + " HINT" + (amount >= 2 ? "S" : "");
}

void DailyGiftModal::Start() {
  // Each player's boxes differ: no fixed seed.
  std::mt19937 rng(std::random_device{}());
  for (std::size_t i = gifts.size() - 1; i > 0; --i) {
    std::uniform_int_distribution<std::size_t> pick(0, i);
    std::swap(gifts[i], gifts[pick(rng)]);
  }
  for (std::size_t i = 0; i < giftButtons.size(); ++i) {
    Button* box = giftButtons[i];
    const int index = static_cast<int>(i);
    box->onClick.Add([this, index] { SelectGift(index); });
    box->transform().localScale = {0, 0, 1};
    Tween::DOScale(box->gameObject(), 1, 0.5f)
        .SetEase(Ease::OutBack)
        .SetDelay(static_cast<float>(i) * 0.33f)
        .OnStart([] { AudioManager::Instance()->PlayAudio("GiftAppear"); });
  }
  gameObject()->SetAsLastSibling();
}

void DailyGiftModal::OnDestroy() {
  // Leaving mid-wait must not strand the player behind the busy alert.
  if (waitRoutine_ != 0 && AlertManager::HasInstance()) AlertManager::Instance()->ForceDismiss();
  waitRoutine_ = 0;
}

void DailyGiftModal::SelectGift(int index) {
  if (selected >= 0 || index < 0 || index >= static_cast<int>(giftButtons.size())) return;
  if (Prefs::HasKey(PrefKey::DailyGiftReminder)) {
    DailyGiftNotifications::CancelNotification(Prefs::GetString(PrefKey::DailyGiftReminder));
    Prefs::DeleteKey(PrefKey::DailyGiftReminder);
  }
  selected = index;
  for (std::size_t i = 0; i < giftButtons.size(); ++i) {
    Button* box = giftButtons[i];
    box->interactable = false;
    if (static_cast<int>(i) == index) {
      Tween::DOAnchorPosX(box->gameObject(), 0, 0.5f).SetEase(Ease::InOutSine);
    } else if (auto* group = box->GetComponent<CanvasGroup>()) {
      DOFade(group, 0, 0.3f);
    }
  }
  if (prizeLabel) prizeLabel->text = PrizeText(gifts[static_cast<std::size_t>(index)]);
  if (selectGroup) DOFade(selectGroup, 0, 0.3f);
  StartRoutine(Reveal(index));
}

Routine DailyGiftModal::Reveal(int index) {
  GameObject* box = giftButtons[static_cast<std::size_t>(index)]->gameObject();
  co_await WaitSecondsRealtime(1);
  if (box->childCount() > 0) Tween::DOScale(box->child(0), 1.5f, 2).SetUpdate(true);
  Tween::DOScale(box, 1.3f, 2).SetEase(Ease::InOutFlash).SetUpdate(true);
  Tween::DOShakePosition(box, 3, 3, 10, 45, false, false, ShakeRandomness::Harmonic)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  AudioManager::Instance()->PlayAudio("DrumRoll");
  co_await WaitSecondsRealtime(2);
  Tween::DOScale(box, 5, 0.6f).SetEase(Ease::OutSine).SetUpdate(true);
  if (auto* group = box->GetComponent<CanvasGroup>()) DOFade(group, 0, 0.25f).SetUpdate(true);
  // The prize stays hidden behind the closed box until it bursts.
  if (prizeView) Tween::DOScale(prizeView, 1, 0.4f).SetEase(Ease::OutBack).SetUpdate(true);
  if (claimGroup) {
    claimGroup->alpha = 0;
    DOFade(claimGroup, 1, 0.3f).SetUpdate(true);
    claimGroup->interactable = true;
    claimGroup->blocksRaycasts = true;
  }
  AudioManager::Instance()->PlayAudio("Gift");
  if (claimButton) Tween::DOScale(claimButton->gameObject(), 1, 0.4f).SetEase(Ease::OutBack).SetDelay(0.4f).SetUpdate(true);
  if (claimDoubleButton) {
    Tween::DOScale(claimDoubleButton->gameObject(), 1, 0.4f).SetEase(Ease::OutBack).SetDelay(0.8f).SetUpdate(true);
  }
}

void DailyGiftModal::ClaimDouble() {
  if (isDoubleClaimed || isClaimed) return;
  isDoubleClaimed = true;
  AdService* ads = AdService::Instance();
  if (ads && ads->IsRewardedVideoAvailable()) {
    ShowAdvert();
    return;
  }
  // Nothing to show yet: keep the player informed while one loads, for a while.
  if (claimButton) claimButton->interactable = false;
  if (claimDoubleButton) claimDoubleButton->interactable = false;
  waitRoutine_ = StartRoutine(WaitForAd());
  Invoke("AdLoadTimeout", AdWaitSeconds, [this] { AdLoadTimeout(); });
}

void DailyGiftModal::ShowAdvert() {
  AdService* ads = AdService::Instance();
  if (claimDoubleButton) claimDoubleButton->interactable = false;
  if (!ads) {
    Claim(false);
    return;
  }
  ads->ShowRewardedAd([this, life = Life()](bool rewarded) {
    if (life->alive) Claim(rewarded);
  });
}

Routine DailyGiftModal::WaitForAd() {
  AlertManager::Instance()->ShowAlert("PROCESSING", "Preparing the reward", true);
  while (true) {
    Log::Info("Waiting for ad load");
    AdService* ads = AdService::Instance();
    if (ads && ads->IsRewardedVideoAvailable()) {
      CancelInvoke("AdLoadTimeout");
      waitRoutine_ = 0;
      ShowAdvert();
      AlertManager::Instance()->ForceDismiss();
      co_return;
    }
    co_await WaitSeconds(AdPollSeconds);
  }
}

void DailyGiftModal::AdLoadTimeout() {
  // A player's words: what happened and what to do, not the advert layer's error.
  AlertManager::Instance()->ShowAlert(NoVideoTitle, NoVideoMessage, AlertIcon::Error);
  if (waitRoutine_ != 0) StopRoutine(waitRoutine_);
  waitRoutine_ = 0;
  if (claimButton) claimButton->interactable = true;
  if (claimDoubleButton) claimDoubleButton->interactable = true;
  isDoubleClaimed = false;
}

void DailyGiftModal::Claim(bool isDouble) {
  if (isClaimed || selected < 0) return;
  AudioManager::Instance()->PlayAudio("GiftClaim");
  AudioManager::Instance()->Vibrate(VibrationType::Medium);
  for (Button* b : {claimButton, claimDoubleButton}) {
    if (b) Tween::DOScale(b->gameObject(), 0, 0.3f).SetEase(Ease::InBack);
  }
  isClaimed = true;
  int amount = gifts[static_cast<std::size_t>(selected)];
  if (prizeView) Tween::DOScale(prizeView, 0, 0.5f).SetEase(Ease::InBack);
  if (collectedView) {
    collectedView->transform().localScale = {0, 0, 1};
    collectedView->SetActive(true);
    Tween::DOScale(collectedView, 1, CollectedPopIn).SetEase(Ease::OutBack).SetDelay(CollectedDelay);
  }
  if (isDouble) {
    AnalyticsManager::Instance()->LogAdEvent(AnalyticsEvents::RwWatched);
    AnalyticsManager::Instance()->LogAdEvent(AnalyticsEvents::RwWatchedDailyHint);
    amount *= 2;
    if (doublePrizeLabel) {
      doublePrizeLabel->text = std::to_string(amount) + " HINTS";
      DOFade(doublePrizeLabel, 1, 0.3f);
      Tween::DOScale(doublePrizeLabel->gameObject(), 1, 0.4f).SetEase(Ease::OutBack);
    }
    if (prizeLabel) DOFade(prizeLabel, 0, 0.2f);
  }
  GameManager::GameData().MarkDailyRewardAsClaimed();
  if (SpawnHintParticles) {
    SpawnHintParticles(amount, [this, life = Life()] {
      if (life->alive) HintLanded();
    });
  } else {
    StartRoutine(CreditHints(amount));
  }
  Tween::DelayedCall(this, HideDelay, [this] {
    DataManager::Save();
    Hide();
  }, true);
  const std::string id = DailyGiftNotifications::SendNotification(ReminderTitle, ReminderText, ReminderDelay,
                                                                  DailyGiftNotifications::DefaultId);
  Prefs::SetString(PrefKey::DailyGiftReminder, id);
  if (OnClaim) OnClaim();
}

Routine DailyGiftModal::CreditHints(int amount) {
  for (int i = 0; i < amount; ++i) {
    co_await WaitSecondsRealtime(HintInterval);
    HintLanded();
  }
}

void DailyGiftModal::HintLanded() {
  GameManager::GameData().Hints = Counters::Add(GameManager::GameData().Hints, 1);
  AudioManager::Instance()->Vibrate(VibrationType::Light);
  AudioManager::Instance()->PlayAudio("Pop");
  if (OnHintCredited) OnHintCredited();
}

void DailyGiftModal::RegisterTemplate() {
  ResourceStore::Instance().RegisterTemplate(std::string(TemplateName), Build);
}

DailyGiftModal* DailyGiftModal::Create(GameObject* parent) {
  ResourceStore& store = ResourceStore::Instance();
  if (!store.HasTemplate(TemplateName)) RegisterTemplate();
  GameObject* obj = store.Instantiate(TemplateName, parent);
  return obj ? obj->GetComponent<DailyGiftModal>() : nullptr;
}

}  // namespace vx
