#include "core/GameManager.h"

#include "core/DataManager.h"
#include "core/Tour.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace vx {

vx::GameData& GameManager::GameData() { return GameContext::Current().Data(); }

int GameManager::GetTour() { return Tour::OfLevel(GameData().CurrentLevel()); }

void GameManager::Awake() {
  Singleton::Awake();
  if (!IsRegisteredInstance()) return;
  // Distinct skins, first occurrences kept in their order.
  vx::GameData& data = GameContext::Current().LoadData();
  // A win's reward the last run recorded but never paid (stopped before its level-complete
  // screen) is paid now, once.
  if (data.PayPendingReward()) {
    Log::Info("[GameManager] paid the reward of the level won before the last stop");
    DataManager::Save(data);
  }
  auto& skins = data.UnlockedSkins;
  std::vector<int> distinct;
  for (int s : skins) {
    if (std::find(distinct.begin(), distinct.end(), s) == distinct.end()) distinct.push_back(s);
  }
  skins = std::move(distinct);
}

void GameManager::OnApplicationPause(bool paused) {
  if (!paused || !IsRegisteredInstance()) return;
  GameContext* context = GameContext::TryCurrent();
  if (context && context->LoadedData()) DataManager::Save();
}

}  // namespace vx
