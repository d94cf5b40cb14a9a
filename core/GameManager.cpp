#include "core/GameManager.h"

#include "core/DataManager.h"
#include "core/Tour.h"

#include <algorithm>

namespace vx {

void GameManager::LoadRecord() {
  data_ = DataManager::Load();
  DataManager::Bind(&*data_);
}

vx::GameData& GameManager::GameData() {
  if (!data_) LoadRecord();
  return *data_;
}

int GameManager::GetTour() { return Tour::OfLevel(GameData().CurrentLevel()); }

void GameManager::Awake() {
  Singleton::Awake();
  if (!IsRegisteredInstance()) return;
  LoadRecord();
  // Distinct skins, first occurrences kept in their order.
  auto& skins = data_->UnlockedSkins;
  std::vector<int> distinct;
  for (int s : skins) {
    if (std::find(distinct.begin(), distinct.end(), s) == distinct.end()) distinct.push_back(s);
  }
  skins = std::move(distinct);
}

void GameManager::ResetStatics() {
  DataManager::Bind(nullptr);
  data_.reset();
  isLoadingComplete_ = false;
  gameState_ = vx::GameState::Home;
}

}  // namespace vx
