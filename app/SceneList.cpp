#include "app/GameApp.h"
#include "app/InterimScenes.h"
#include "core/GameScene.h"
#include "gameplay/MainScene.h"
#include "gameplay/RaceScene.h"
#include "home/HomeScene.h"
#include "map/MapScene.h"
#include "skins/SkinScenes.h"
#include "social/LeaderboardScene.h"
#include "rewards/ModeTransitionScene.h"
#include "startup/LoadingScene.h"

namespace vx {

std::map<int, SceneInfo> GameApp::SceneList() {
  std::map<int, SceneInfo> list;
  RegisterLoadingScene(list);
  RegisterHomeScene(list);
  RegisterMainScene(list);
  RegisterRaceScene(list);
  RegisterModeTransitionScene(list);
  RegisterMapScene(list);
  RegisterSkinScenes(list);
  RegisterLeaderboardScene(list);
  RegisterInterimScenes(list);
  return list;
}

}  // namespace vx
