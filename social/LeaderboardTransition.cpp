#include "social/LeaderboardTransition.h"

#include "core/DataManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "services/AudioManager.h"
#include "social/LeaderboardEntry.h"
#include "social/SocialService.h"
#include "ui/ScrollViewFocusFunctions.h"

#include <algorithm>

namespace vx {

namespace {

Routine ClickSounds() {
  for (int i = 0; i < LeaderboardTransition::Clicks; ++i) {
    co_await WaitSeconds(LeaderboardTransition::ClickInterval);
    AudioManager::Instance()->PlayAudio(AudioManager::Sound::Click, 1);
    AudioManager::Instance()->Vibrate(VibrationType::Selection);
  }
}

TweenHandle FadeGroup(CanvasGroup* group, float to, float seconds) {
  return Tween::To<float>(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to,
                          seconds);
}

}  // namespace

int LeaderboardTransition::LandingIndex(const std::vector<std::int64_t>& scores, int self, std::int64_t newScore) {
  if (self < 0 || self >= static_cast<int>(scores.size())) return -1;
  const auto below = std::find_if(scores.begin(), scores.end(), [newScore](std::int64_t s) { return s < newScore; });
  // No row scores below the new score, or the first such row lies under the player's own (a
  // second visit at the same score, a score that went down): the player stays where it is.
  const int t = below == scores.end() ? self : static_cast<int>(below - scores.begin());
  return std::min(t, self);
}

void LeaderboardTransition::Initialize(std::vector<LeaderboardEntry*> entries) {
  if (!Begin(std::move(entries))) Leave();
}

bool LeaderboardTransition::Begin(std::vector<LeaderboardEntry*> entries) {
  if (backButton) backButton->SetActive(false);
  if (raycastBlock) raycastBlock->SetActive(true);
  GameData& data = GameManager::GameData();
  const std::int64_t oldScore = data.OldScore;
  newScore_ = data.Score;
  Log::Info("{}", oldScore);
  data.OldScore = data.Score;
  DataManager::Save();

  const std::string name = SocialService::PlayerName();
  int s = -1;
  std::vector<std::int64_t> scores;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i]) {
      Log::Error("[Leaderboard] the climb's row {} is missing", i);
      return false;
    }
    scores.push_back(entries[i]->Score());
    if (s < 0 && !name.empty() && entries[i]->UserName() == name) s = static_cast<int>(i);
  }
  Log::Info("{}", s);
  if (s < 0) {
    Log::Error("[Leaderboard] the player's row is not among the saved rows; no climb");
    return false;
  }
  if (!emptyArea || !content) {
    Log::Error("[Leaderboard] the climb has no list to play in");
    return false;
  }
  const int t = LandingIndex(scores, s, newScore_);
  entries_ = std::move(entries);
  self_ = entries_[static_cast<std::size_t>(s)];
  GameObject* row = self_->gameObject();

  // The spacer goes right above the row the player lands on, wherever the rows sit among the
  // container's other children.
  emptyArea->SetActive(true);
  auto* gap = emptyArea->GetComponent<LayoutElement>();
  if (!gap) gap = emptyArea->AddComponent<LayoutElement>();
  gapHeight_ = gap->preferredHeight > 0 ? gap->preferredHeight : emptyArea->transform().sizeDelta.y;
  gap->preferredHeight = 0;
  emptyArea->transform().sizeDelta.y = 0;
  const int landing = entries_[static_cast<std::size_t>(t)]->gameObject()->SiblingIndex();
  const int spacerAt = emptyArea->SiblingIndex();
  emptyArea->SetSiblingIndex(spacerAt < landing ? landing - 1 : landing);

  self_->SetScore(oldScore);
  if (!row->GetComponent<LayoutElement>()) row->AddComponent<LayoutElement>();
  LayoutRebuilder::ForceRebuildLayoutImmediate(content);

  const int currentRank = self_->Rank();
  const int targetRank = entries_[static_cast<std::size_t>(t)]->Rank();
  Log::Info("Target rank: {}", targetRank);

  LeaderboardEntry* self = self_;
  Tween::To<int>(self, [currentRank] { return currentRank; }, [self](int r) { self->SetRank(r); }, targetRank,
                 MoveSeconds)
      .SetEase(Ease::Linear)
      .SetDelay(MoveDelay);
  const int from = static_cast<int>(std::clamp<std::int64_t>(oldScore, INT32_MIN, INT32_MAX));
  const int to = static_cast<int>(std::clamp<std::int64_t>(newScore_, INT32_MIN, INT32_MAX));
  Tween::To<int>(self, [from] { return from; }, [self](int v) { self->SetScore(v); }, to, MoveSeconds)
      .SetEase(Ease::Linear)
      .SetDelay(MoveDelay);
  const float landY = emptyArea->transform().anchoredPosition.y - gapHeight_ / 2;
  Handle<LeaderboardTransition> me(this);
  Tween::DOAnchorPosY(row, landY, MoveSeconds)
      .SetDelay(MoveDelay)
      .OnStart([me] {
        if (me) me->OnMoveStart();
      })
      .OnComplete([me] {
        if (me) me->OnMoveEnd();
      });

  entries_.erase(entries_.begin() + s);
  entries_.insert(entries_.begin() + t, self_);
  if (scrollView) StartRoutine(ScrollViewFocusFunctions::FocusOnItemCoroutine(scrollView, row, RowFocusSpeed));
  return true;
}

void LeaderboardTransition::OnMoveStart() {
  StartRoutine(ClickSounds());
  GameObject* row = self_->gameObject();
  if (auto* element = row->GetComponent<LayoutElement>()) element->ignoreLayout = true;
  row->SetAsLastSibling();  // drawn over the rows it passes
  if (scrollView) StartRoutine(ScrollViewFocusFunctions::FocusOnItemCoroutine(scrollView, emptyArea, GapFocusSpeed));
  Tween::DOScale(row, LiftScale, LiftSeconds);
}

void LeaderboardTransition::OnMoveEnd() {
  int lowest = INT32_MAX;
  for (const LeaderboardEntry* e : entries_) lowest = std::min(lowest, e->Rank());
  for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i]->SetRank(lowest + static_cast<int>(i));
  self_->SetScore(newScore_);
  Handle<LeaderboardTransition> me(this);
  Tween::DOScale(self_->gameObject(), 1, SettleSeconds).SetEase(Ease::InBack).OnComplete([me] {
    if (me) me->OnSettled();
  });
}

void LeaderboardTransition::OnSettled() {
  GameObject* row = self_->gameObject();
  if (confetti) {
    RectTransformUtility::SetWorldPosition(confetti, RectTransformUtility::WorldPosition(row));
    confetti->SetActive(true);
    std::vector<ParticleSystem*> systems;
    confetti->GetComponentsInChildren(systems, true);
    for (ParticleSystem* ps : systems) ps->Play();
  }
  Handle<LeaderboardTransition> me(this);
  if (rankUpEffect) {
    if (title) title->SetActive(false);
    GameObject* effect = rankUpEffect->gameObject();
    effect->SetActive(true);
    rankUpEffect->alpha = 0;
    FadeGroup(rankUpEffect, 1, EffectSeconds);
    effect->transform().localScale = {0, 0, 0};
    Tween::DOScale(effect, 1, EffectSeconds).SetEase(Ease::OutBack);
  }
  AudioManager::Instance()->PlayAudio(AudioManager::Sound::Success, 1);
  AudioManager::Instance()->Vibrate(VibrationType::Medium);

  GameObject* gap = emptyArea;
  GameObject* list = content;
  const float height = gapHeight_;
  Tween::ToFloat(gap, 0, height, GapSeconds, [gap, list](float h) {
    if (auto* element = gap->GetComponent<LayoutElement>()) element->preferredHeight = h;
    gap->transform().sizeDelta.y = h;
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  });
  if (rankUpEffect) {
    FadeGroup(rankUpEffect, 0, EffectSeconds).SetDelay(EffectHold).OnComplete([me] {
      if (me) me->Leave();
    });
  } else {
    Tween::DelayedCall(this, EffectHold + EffectSeconds, [me] {
      if (me) me->Leave();
    });
  }
}

void LeaderboardTransition::Leave() {
  if (left_) return;
  left_ = true;
  // Back to painting whatever was being played.
  GameContext::Current().PlayRequest({});
}

}  // namespace vx
