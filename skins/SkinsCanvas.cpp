#include "skins/SkinsCanvas.h"

#include "ads/AdService.h"
#include "core/DataManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/routine/Routine.h"
#include "platform/time/Time.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "services/AnalyticsEvents.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "skins/AssetManager.h"
#include "ui/ScrollViewFocusFunctions.h"
#include "skins/SkinButton.h"
#include "skins/SkinCharacter.h"
#include "ui/BasicModal.h"

#include <algorithm>
#include <string>

namespace vx {

namespace {

bool Owns(const GameData& data, int index) {
  return std::find(data.UnlockedSkins.begin(), data.UnlockedSkins.end(), index) != data.UnlockedSkins.end();
}

}  // namespace

float SkinsCanvas::GetProgress(int currentLevel, int skinIndex) {
  if (skinIndex * 10 - currentLevel >= 10) return 0;
  float target = 0;
  float count = 0;
  if (skinIndex < 2) {
    target = static_cast<float>(skinIndex * 10);
    count = static_cast<float>(currentLevel);
  } else {
    target = 10;
    count = static_cast<float>(currentLevel - 10 * skinIndex + 10);
  }
  Log::Info("Cur: {} Tar: {}", count, target);
  const float progress = count / target;
  return progress < 0 ? 0 : progress;
}

void SkinsCanvas::Start() {
  AudioManager::Instance()->PlayAudio("SkinsOpen");
  for (std::size_t i = 0; i < skins.size(); ++i) {
    SkinButton* button = skins[i];
    button->index = static_cast<int>(i);
    button->OnClick = [this](int index) { Select(index); };
    button->OnUnlockClick = [this](int index) { Claim(index); };
  }
  const int selected = GameManager::GameData().SelectedSkin;
  if (selected >= 0 && selected < static_cast<int>(skins.size())) FocusOn(selected);
  UpdateView();
  started_ = true;
}

void SkinsCanvas::OnEnable() {
  if (started_) UpdateView();
}

void SkinsCanvas::FocusOn(int index) {
  if (!scrollView || !scrollView->content) return;
  // The entries must have their places before the target position is worked out.
  LayoutRebuilder::ForceRebuildLayoutImmediate(scrollView->content);
  Handle<GameObject> item(skins[static_cast<std::size_t>(index)]->gameObject());
  StartRoutine([](SkinsCanvas* self, Handle<GameObject> target) -> Routine {
    co_await WaitSecondsRealtime(Time::unscaledDeltaTime());
    if (!target) co_return;
    self->StartRoutine(ScrollViewFocusFunctions::FocusOnItemCoroutine(self->scrollView, target.Get(), FocusSpeed));
  }(this, item));
}

void SkinsCanvas::UpdateView() {
  const GameData& data = GameManager::GameData();
  const int level = data.CurrentLevel();
  for (std::size_t n = 0; n < skins.size(); ++n) {
    const int i = static_cast<int>(n);
    SkinButton* button = skins[n];
    if (Owns(data, i)) {
      button->SetViewUnlocked();
      button->SetBackground(i == data.SelectedSkin ? 0 : 1);
      button->SetViewSelected(i == data.SelectedSkin);
      continue;
    }
    if (i == PackSkinIndex) {
      auto it = data.FlagPackLevels.find(PackSkinPack);
      const int packLevel = it == data.FlagPackLevels.end() ? 0 : it->second;
      if (packLevel <= PackSkinLevels) {
        button->SetViewProgress(0);
        button->SetBackground(2);
      } else {
        // Earned by finishing the pack: an offer skipped, or one without an advert, leaves it
        // here to claim, not waiting for a main level far ahead.
        button->SetViewReadyToClaim();
        button->SetBackground(1);
      }
      continue;
    }
    const float progress = GetProgress(level, i);
    if (progress >= 1) {
      button->SetViewReadyToClaim();
      button->SetBackground(1);
    } else {
      button->SetViewProgress(progress);
      button->SetBackground(2);
    }
  }
  LoadSkin(data.SelectedSkin, 1);
}

void SkinsCanvas::Show() {
  CanvasController::Show();
  UpdateView();
  if (characterShadow) characterShadow->SetActive(true);
}

void SkinsCanvas::Hide() {
  if (skinView3D) {
    GameObject::Destroy(skinView3D->gameObject());
    skinView3D = nullptr;
  }
  if (characterShadow) characterShadow->SetActive(false);
  CanvasController::Hide();
}

void SkinsCanvas::Select(int index) {
  GameData& data = GameManager::GameData();
  if (!Owns(data, index)) {
    Claim(index);
    return;
  }
  data.SelectSkin(index);
  UpdateView();
  DataManager::Save();
  AudioManager::Instance()->PlayAudio("Pop");
  AudioManager::Instance()->Vibrate(VibrationType::Selection);
}

void SkinsCanvas::Claim(int index) {
  if (claimInFlight_) return;
  AdService* ads = AdService::Instance();
  if (!ads) {
    Log::Warning("[SkinsCanvas] no ad service; skin {} stays claimable", index);
    return;
  }
  claimInFlight_ = true;
  ads->ShowRewardedAd([this, index, life = Life()](bool rewarded) {
    if (!life->alive) return;
    claimInFlight_ = false;
    if (rewarded) OnClaimed(index);
  });
}

void SkinsCanvas::OnClaimed(int index) {
  GameData& data = GameManager::GameData();
  data.UnlockSkin(index);
  data.SelectSkin(index);
  UpdateView();
  DataManager::Save();
  AudioManager::Instance()->PlayAudio("SkinClaimed");
  AudioManager::Instance()->Vibrate(VibrationType::Medium);
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  analytics->LogAdEvent(AnalyticsEvents::RwWatched);
  analytics->LogAdEvent(AnalyticsEvents::RwWatchedSkin);
  analytics->LogAdEvent(AnalyticsEvents::RwWatchedSkinNumber(index + 1));
  LoadSkin(index, 0);
  if (!skinUnlockedModal) return;
  skinUnlockedModal->Show();
  skinUnlockedModal->OnToggle = [this, index](bool hidden) {
    if (hidden) LoadSkin(index, 1);
  };
}

void SkinsCanvas::DismissUnlockModal() {
  if (skinUnlockedModal) skinUnlockedModal->Hide();
  AudioManager::Instance()->PlayAudio("Pop");
}

void SkinsCanvas::Back() {
  AudioManager::Instance()->PlayAudio("Back");
  GameContext::Current().PlayRequest({});
}

void SkinsCanvas::LoadSkin(int index, int position) {
  if (skinView3D) {
    GameObject::Destroy(skinView3D->gameObject());
    skinView3D = nullptr;
  }
  auto skin = AssetManager::Instance()->LoadSkin(index + 1);
  if (!skin) return;
  GameObject* spot = position == 0 ? modalSpot : mainSpot;
  skinView3D = SkinCharacter::Create(spot ? spot : gameObject(), skin);
  skinView3D->PlayShow();
}

}  // namespace vx
