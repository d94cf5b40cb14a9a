#pragma once
// The race scene (GameScene::Race): the painting screen with the race's track above the flag
// in place of the hints and the skin and leaderboard buttons.
#include "platform/core/Engine.h"

#include <map>

namespace vx {

class Scene;

void BuildRaceScene(Scene& scene);
void RegisterRaceScene(std::map<int, SceneInfo>& list);

}  // namespace vx
