#pragma once
// The leaderboard scene (GameScene::Leaderboard): its builder and its entry for the scene list.
#include "platform/core/Engine.h"

#include <map>

namespace vx {

class Scene;

/// Title ribbon and back button, the scrolling list with its placeholder rows and spacer, the
/// climb's rank-up effect, confetti and input block.
void BuildLeaderboardScene(Scene& scene);

void RegisterLeaderboardScene(std::map<int, SceneInfo>& list);

}  // namespace vx
