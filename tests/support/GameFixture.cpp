#include "support/GameFixture.h"

#include "core/DataManager.h"
#include "core/SceneMaster.h"
#include "levels/LevelService.h"
#include "platform/app/Application.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vx::test {

void GameFixture::SetUp() {
  char name[] = "/tmp/vx-game-XXXXXX";
  folder_ = ::mkdtemp(name);
  Prefs::Open(folder_ / "prefs.json");
  DataManager::SetDataFolder(folder_);
  Application::SetPersistentDataPath(folder_);
  // The machine's own network must not change what a test sees.
  Application::SetInternetReachability(NetworkReachability::ViaLocalAreaNetwork);
  ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
  engine_ = std::make_unique<Engine>(&clock_);
}

void GameFixture::TearDown() {
  engine_.reset();
  DataManager::SetDataFolder({});
  Prefs::Close();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

int MainLevelOf(std::string_view levelName) {
  const auto list = LevelService::Instance()->GetLevelList();
  const int index = list ? list->GetIndex(levelName) : -1;
  if (index < 0) ADD_FAILURE() << levelName << " is not in the main list";
  return index + 1;
}

std::string GameFixture::ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vx::test
