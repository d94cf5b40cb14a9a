#include "core/GameManager.h"

#include "core/DataManager.h"
#include "core/Tour.h"

#include <algorithm>

namespace vx {

vx::GameData& GameManager::GameData() { return GameContext::Current().Data(); }

int GameManager::GetTour() { return Tour::OfLevel(GameData().CurrentLevel()); }

void GameManager::Awake() {
  Singleton::Awake();
  if (!IsRegisteredInstance()) return;
  // Distinct skins, first occurrences kept in their order.
  auto& skins = GameContext::Current().LoadData().UnlockedSkins;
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
