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

void GameFixture::SetUp() { engine_ = std::make_unique<Engine>(&clock_); }

void GameFixture::TearDown() { engine_.reset(); }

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
