#include "social/RaceSession.h"

#include "core/DataManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "levels/LevelData.h"
#include "levels/LevelService.h"
#include "levels/Levels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "social/MPFinishMenu.h"
#include "social/MPProgressBar.h"
#include "social/MatchFoundModal.h"
#include "social/MultiplayerBot.h"
#include "social/MultiplayerController.h"
#include "social/MultiplayerUtils.h"
#include "social/SocialService.h"
#include "social/UsernameModal.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace vx {

namespace {

/// The race under way in this context, if any.
struct RaceUnderWay {
  const RaceSession* session = nullptr;
};

const RaceSession*& Racing() { return GameContext::Current().slots.Get<RaceUnderWay>().session; }

}  // namespace

bool RaceSession::UnderWay() {
  GameContext* context = GameContext::TryCurrent();
  return context && context->slots.Get<RaceUnderWay>().session != nullptr;
}

void RaceSession::OnDestroy() {
  if (GameContext::TryCurrent() && Racing() == this) Racing() = nullptr;
}

std::string RaceSession::SelfName() {
  std::string name = Prefs::GetString(UsernameModal::UsernameKey);
  if (name.empty()) name = SocialService::PlayerName();
  return name.empty() ? std::string("You") : name;
}

int RaceSession::ScoreAfter(int score, bool won) {
  if (won) return score < std::numeric_limits<int>::max() ? score + 1 : score;
  return std::max(0, score - 1);
}

std::vector<std::shared_ptr<LevelData>> RaceSession::PickFlags(const Levels& list, int count, int regions) {
  std::vector<int> order(list.list.size());
  std::iota(order.begin(), order.end(), 0);
  for (int k = static_cast<int>(order.size()) - 1; k >= 1; --k) {
    std::swap(order[static_cast<std::size_t>(k)], order[static_cast<std::size_t>(Random::Range(0, k + 1))]);
  }
  std::vector<std::shared_ptr<LevelData>> out;
  for (int index : order) {
    if (static_cast<int>(out.size()) >= count) break;
    auto level = ResourceStore::Instance().Load<LevelData>(list.AssetName(index));
    if (!level || static_cast<int>(level->flagPrefab.dyeAreas.size()) != regions ||
        static_cast<int>(level->correctOrder.size()) != regions) {
      continue;
    }
    const bool fits = std::all_of(level->correctOrder.begin(), level->correctOrder.end(), [&](int c) {
      return c >= 0 && c < static_cast<int>(level->colors.size());
    });
    const bool twice = std::any_of(out.begin(), out.end(), [&](const auto& l) { return l->assetName == level->assetName; });
    if (fits && !twice) out.push_back(std::move(level));
  }
  return out;
}

void RaceSession::Start() {
  GameManager::SetGameState(GameState::Home);
  if (Prefs::HasKey(UsernameModal::UsernameKey) || !usernameModal) {
    Match();
    return;
  }
  Handle<RaceSession> self(this);
  usernameModal->onUsernameSubmit = [self] {
    if (RaceSession* me = self.Get()) me->Match();
  };
  usernameModal->Show();
}

void RaceSession::Match() {
  if (phase_ != Phase::Naming) return;
  phase_ = Phase::Matching;
  const Levels* list = LevelService::Instance()->GetLevelList();
  if (list) flags_ = PickFlags(*list, Flags, RegionsPerFlag);
  if (static_cast<int>(flags_.size()) < Flags) {
    Log::Error("[Race] the main list has {} flags of {} regions; no race", flags_.size(), RegionsPerFlag);
    SceneMaster::EnterScene(GameScene::Home);
    return;
  }
  MultiplayerBot::SetUserName(MultiplayerUtils::GenerateUsername());
  Log::Info("[Race] {} against {}: {}, {}, {}", SelfName(), MultiplayerBot::UserName(), flags_[0]->assetName,
            flags_[1]->assetName, flags_[2]->assetName);
  if (matchFoundModal) {
    matchFoundModal->selfName = SelfName();
    matchFoundModal->Show();
  }
  Invoke("BeginRace", MatchFoundSeconds, [this] { BeginRace(); });
}

void RaceSession::BeginRace() {
  if (phase_ != Phase::Matching) return;
  phase_ = Phase::Racing;
  Racing() = this;
  if (matchFoundModal) matchFoundModal->Hide();
  if (controller) {
    controller->playerHeld = playerHeld;
    controller->gameObject()->SetActive(true);
  }
  if (playFlag) playFlag(flags_[0]);
}

void RaceSession::Update() {
  if (phase_ == Phase::Racing && MultiplayerBot::IsWon()) Finish(false);
}

void RaceSession::FlagSolved() {
  if (phase_ != Phase::Racing) return;
  ++solved_;
  if (progressBar) progressBar->ProgressSelf(solved_);
  if (solved_ >= Flags) Finish(true);
}

void RaceSession::FlagJudged(bool correct) {
  if (phase_ != Phase::Racing) return;
  if (!correct) Log::Info("[Race] flag {} painted wrong; again", solved_ + 1);
  if (playFlag && solved_ < static_cast<int>(flags_.size())) playFlag(flags_[static_cast<std::size_t>(solved_)]);
}

void RaceSession::Forfeit() {
  if (phase_ != Phase::Racing) return;
  Log::Info("[Race] left after {} flags", solved_);
  Finish(false);
}

void RaceSession::Finish(bool won) {
  if (phase_ != Phase::Racing) return;
  phase_ = Phase::Finished;
  if (Racing() == this) Racing() = nullptr;
  won_ = won;
  if (!won && stopPainting) stopPainting();
  GameData& data = GameManager::GameData();
  data.Score = ScoreAfter(data.Score, won);
  data.MultiplayerSessions += 1;
  DataManager::Save();
  Log::Info("[Race] {} after {} flags; score {}, race {}", won ? "won" : "lost", solved_, data.Score,
            data.MultiplayerSessions);
  SocialService::Instance()->ReportScore(data.Score);
  if (onFinished) onFinished(data.Score);
  Invoke("ShowFinishMenu", won ? WonMenuDelay : LostMenuDelay, [this] { ShowFinishMenu(); });
}

void RaceSession::ShowFinishMenu() {
  if (!finishMenu) return;
  finishMenu->Show();
  finishMenu->SetView(SelfName(), MultiplayerBot::UserName(), won_);
}

}  // namespace vx
