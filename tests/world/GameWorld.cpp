#include "world/GameWorld.h"

#include "core/DataManager.h"
#include "core/PrefRanges.h"
#include "platform/app/Application.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "world/TempFolder.h"

#include <stdlib.h>

#include <system_error>

namespace vx {

GameWorld::GameWorld(const std::string& tag) {
  folder_ = MakeTempFolder(tag);
  PrefRanges::Install();
  Prefs::Open(folder_ / "prefs.json");
  DataManager::SetDataFolder(folder_);
  Application::SetPersistentDataPath(folder_);
  // The machine's own network must not change what a run sees.
  Application::SetInternetReachability(NetworkReachability::ViaLocalAreaNetwork);
  ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
  FreshContext();
}

GameWorld::~GameWorld() {
  scope_.reset();
  context_.reset();
  DataManager::SetDataFolder({});
  Prefs::Close();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void GameWorld::FreshContext() {
  scope_.reset();
  context_ = std::make_unique<GameContext>();
  scope_.emplace(*context_);
}

}  // namespace vx
