#include "app/GameApp.h"
#include "app/InterimHomeScene.h"
#include "core/GameScene.h"
#include "startup/LoadingScene.h"

namespace vx {

std::map<int, SceneInfo> GameApp::SceneList() {
  std::map<int, SceneInfo> list;
  RegisterLoadingScene(list);
  RegisterInterimHomeScene(list);
  return list;
}

}  // namespace vx
