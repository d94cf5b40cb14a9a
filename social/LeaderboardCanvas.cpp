#include "social/LeaderboardCanvas.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/sdk/GamesService.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "services/AudioManager.h"
#include "social/LeaderboardEntry.h"
#include "social/LeaderboardTransition.h"
#include "social/SocialService.h"
#include "ui/ScrollViewFocusFunctions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>

namespace vx {

namespace {

/// A row without a name still shows as someone.
std::string Shown(const std::optional<std::string>& name) { return name && !name->empty() ? *name : "Player"; }

Routine FocusLater(ScrollRect* view, Handle<GameObject> item) {
  co_await NextFrame();
  co_await WaitSecondsRealtime(LeaderboardCanvas::FocusDelay);
  if (GameObject* target = item.Get()) {
    co_await ScrollViewFocusFunctions::FocusOnItemCoroutine(view, target, LeaderboardCanvas::FocusSpeed);
  }
}

}  // namespace

void LeaderboardCanvas::Start() {
  // Once every object of the scene is live: the climb measures the laid-out list.
  const auto& params = SceneMaster::Params();
  const bool climb = std::find(params.begin(), params.end(), TransitionParam) != params.end();
  if (climb) {
    RunTransition();
  } else {
    NormalView();
  }
  SceneMaster::ResetParams();
}

void LeaderboardCanvas::Back() {
  AudioManager::Instance()->PlayBackButton();
  if (static_cast<GameScene>(SceneMaster::PreviousSceneIndex()) == GameScene::Main) {
    GameContext::Current().PlayRequest({});  // the level in play, its paint kept
    return;
  }
  SceneMaster::EnterScene(GameScene::Home);
}

void LeaderboardCanvas::HideGhosts() {
  for (GameObject* ghost : ghostLoadingObjs) {
    if (ghost) ghost->SetActive(false);
  }
}

LeaderboardEntry* LeaderboardCanvas::AddRow(const LeaderboardData& row, bool isSelf, int rank) {
  LeaderboardEntry* entry = entryPrefab ? entryPrefab(content) : nullptr;
  if (!entry) return nullptr;
  entry->SetView(Shown(row.username), isSelf, row.score, rank);
  entries_.push_back(entry);
  return entry;
}

void LeaderboardCanvas::NormalView() {
  Handle<LeaderboardCanvas> self(this);
  auto ask = [self] {
    if (!self.Get()) return;
    SocialService::Instance()->GetLeaderboard([self](std::vector<LeaderboardData> rows) {
      if (LeaderboardCanvas* me = self.Get()) me->ShowRows(rows);
    });
  };
  // The levels page opens the screen whoever is signed in: with nobody, it signs in first (the
  // placeholders showing), since the service has no rows for nobody; a failure says so. Without
  // a games service there is nobody to sign in with, and the placeholders stay.
  if (GamesService::Current()) {
    SocialService::Instance()->SignInThen(std::move(ask));
  } else {
    ask();
  }
}

void LeaderboardCanvas::ShowRows(const std::vector<LeaderboardData>& rows) {
  if (!entries_.empty()) return;  // one answer per visit
  // The player's row is the one with the player's id: a namesake is someone else.
  SocialService* social = SocialService::Instance();
  const LeaderboardData* mine = SocialService::FindPlayerRow(rows, social->PlayerId());
  const std::size_t shown = std::min(rows.size(), MaxRows);
  for (std::size_t i = 0; i < shown; ++i) AddRow(rows[i], &rows[i] == mine, rows[i].rank);
  LeaderboardEntry* own = nullptr;
  if (mine) {
    const auto at = static_cast<std::size_t>(mine - rows.data());
    own = at < shown ? entries_[at] : AddRow(*mine, true, mine->rank);
  }
  if (rows.size() > shown) Log::Info("[Leaderboard] showing {} of {} rows", shown, rows.size());
  if (content) LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  CullRows();

  if (own) {
    // The saved score stands; the service's only restores a save that has none.
    social->SyncScore(mine->score);
    if (scrollRect) StartRoutine(FocusLater(scrollRect, Handle<GameObject>(own->gameObject())));
  }
  if (noRowNotice) {
    // Built ahead of the rows: first in the list, where the player looks for their row.
    noRowNotice->SetActive(!own);
    if (content) LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  }
  HideGhosts();
}

void LeaderboardCanvas::CullRows() {
  const GameObject* view = scrollRect ? scrollRect->viewportObject() : nullptr;
  if (!view) return;
  const Rect shown = RectTransformUtility::WorldRect(view);
  for (LeaderboardEntry* e : entries_) {
    GameObject* card = e->bgImage ? e->bgImage->gameObject() : nullptr;
    if (!card) continue;
    const Rect r = RectTransformUtility::WorldRect(e->gameObject());
    // A row's height of slack: a row about to scroll in is ready, and the climb's lifted row
    // stays drawn wherever it is.
    const float slack = r.height;
    const bool inView = r.y + r.height + slack >= shown.y && r.y - slack <= shown.y + shown.height;
    if (card->activeSelf() != inView) card->SetActive(inView);
  }
}

void LeaderboardCanvas::RunTransition() {
  HideGhosts();
  GameData& data = GameManager::GameData();
  const std::string name = SocialService::PlayerName();
  // A save file may hold more rows than the service ever kept; the climb shows, and its save
  // writes, the bounded neighbourhood.
  if (data.SavedUsers.size() > SocialService::SavedUsersLimit) {
    Log::Warning("[Leaderboard] {} saved rows, keeping {}", data.SavedUsers.size(), SocialService::SavedUsersLimit);
    SocialService::Bound(data.SavedUsers, name.empty() ? std::nullopt : std::optional<std::string>(name));
  }
  std::vector<LeaderboardData> rows = data.SavedUsers;
  int lowest = std::numeric_limits<int>::max();
  for (const auto& r : rows) lowest = std::min(lowest, r.rank);
  if (rows.empty()) lowest = 1;
  Log::Info("{}", lowest);

  for (auto& r : rows) {
    if (!name.empty() && r.username == name) {
      r.score = data.OldScore;
      break;
    }
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const LeaderboardData& a, const LeaderboardData& b) { return a.score > b.score; });
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rank = lowest + static_cast<int>(i);
  Log::Info("Users: {}", rows.size());
  Log::Info("UsersJSON: {}", SocialService::ToText(rows));

  std::vector<LeaderboardEntry*> made;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    made.push_back(AddRow(rows[i], !name.empty() && rows[i].username == name, rows[i].rank));
  }
  SceneMaster::ResetParams();
  if (content) LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  CullRows();
  if (!transition) {
    Log::Error("[Leaderboard] no climb in this screen");
    GameContext::Current().PlayRequest({});
    return;
  }
  transition->Initialize(std::move(made));
}

}  // namespace vx
