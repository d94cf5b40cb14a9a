#include "core/GameContext.h"

#include "core/DataManager.h"
#include "core/SceneMaster.h"


namespace vx {

GameData& GameContext::Data() {
  if (!data_) data_ = DataManager::Load();
  return *data_;
}

void GameContext::SwapRemote(std::shared_ptr<const RemoteSnapshot> next) {
  if (next) remote_ = std::move(next);
}

void GameContext::PlayRequest(const LevelRequest& request) {
  switch (request.levels) {
    case LevelRequest::Levels::AsTheyAre: break;
    case LevelRequest::Levels::Main: play.pack.reset(); break;
    case LevelRequest::Levels::Pack:
      play.pack = request.pack;
      play.packLevel = request.packLevel;
      break;
  }
  if (request.afresh) {
    play.keptPaint = std::vector<Color>{};
    // No session: the level's set-up starts the new one, keyed by its list and its level as
    // the level controller numbers it.
    Data().Session.reset();
  }
  if (request.intro) {
    play.quickStart = false;
    play.followsWin = false;
  }
  if (request.enter) SceneMaster::EnterScene(GameScene::Main);
}

GameData& GameContext::LoadData() {
  data_ = DataManager::Load();
  return *data_;
}

}  // namespace vx
