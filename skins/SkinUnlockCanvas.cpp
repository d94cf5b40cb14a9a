#include "skins/SkinUnlockCanvas.h"

#include "ads/AdService.h"
#include "core/DataManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "services/AnalyticsEvents.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "skins/AssetManager.h"
#include "skins/SkinCharacter.h"

#include <algorithm>
#include <charconv>

namespace vx {

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void SkinUnlockCanvas::Start() {
  if (bgCover) DOFade(bgCover, 0, 1).SetEase(Ease::InOutSine);
  AudioManager::Instance()->PlayAudio("SkinUnlockIntro");
  // Kept: the next scene may change the shared list before Skip reads it.
  params_ = SceneMaster::Params();
  if (!params_.empty()) {
    const std::string& p = params_[0];
    int number = 0;
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), number);
    if (ec == std::errc() && end == p.data() + p.size() && number > 0) {
      selected = number;
    } else {
      Log::Warning("[SkinUnlock] skin parameter \"{}\" is not a skin number; offering {}", p, selected);
    }
  }
  ShowOffer();
}

void SkinUnlockCanvas::ShowOffer() {
  if (skipBtnObject) {
    skipBtnObject->transform().localScale = {0, 0, 1};
    Tween::DOScale(skipBtnObject, 1, 0.4f).SetEase(Ease::OutBack).SetDelay(SkipAppearDelay);
  }
  auto skin = AssetManager::Instance()->LoadSkin(selected);
  if (!skin) return;
  character_ = SkinCharacter::Create(characterSpot ? characterSpot : gameObject(), skin);
  character_->PlayShow();
}

void SkinUnlockCanvas::Update() {
  AdService* ads = AdService::Instance();
  if (claimBtnLoadingView) claimBtnLoadingView->SetActive(!(ads && ads->IsRewardedVideoAvailable()));
}

void SkinUnlockCanvas::Claim() {
  if (adInFlight_ || claimed_ || leaving_) return;
  AdService* ads = AdService::Instance();
  if (!ads) {
    Log::Warning("[SkinUnlock] no ad service; the skin stays on offer");
    return;
  }
  adInFlight_ = true;
  ads->ShowRewardedAd([this, life = Life()](bool rewarded) {
    if (!life->alive) return;
    OnRewarded(rewarded);
  });
}

void SkinUnlockCanvas::OnRewarded(bool rewarded) {
  adInFlight_ = false;
  if (!rewarded || claimed_) return;
  claimed_ = true;
  if (buttonsView) buttonsView->SetActive(false);
  if (claimedView) {
    claimedView->SetActive(true);
    claimedView->transform().localScale = {0, 0, 1};
    Tween::DOScale(claimedView, 1, 0.4f).SetEase(Ease::OutBack);
  }
  GameData& data = GameManager::GameData();
  data.UnlockSkin(selected - 1);
  data.SelectSkin(selected - 1);
  DataManager::Save();
  AudioManager::Instance()->PlayAudio("SkinClaimed");
  AudioManager::Instance()->Vibrate(VibrationType::Medium);
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  analytics->LogAdEvent(AnalyticsEvents::RwWatched);
  analytics->LogAdEvent(AnalyticsEvents::RwWatchedSkin);
  analytics->LogAdEvent(AnalyticsEvents::RwWatchedSkinNumber(selected));
  Invoke("Skip", SkipDelay, [this] { Skip(); });
}

void SkinUnlockCanvas::Skip() {
  if (leaving_) return;
  leaving_ = true;
  CancelInvoke("Skip");
  if (Contains(params_, "map")) {
    SceneMaster::EnterScene(GameScene::Map);
  } else if (Contains(params_, "home")) {
    SceneMaster::EnterScene(GameScene::Home);
  } else {
    GameContext::Current().PlayRequest({});
  }
}

}  // namespace vx
