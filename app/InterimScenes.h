#pragma once
#include "platform/core/Engine.h"

#include <map>

namespace vx {

/// Plain stand-ins for the screens between levels that are not built yet (home, world map,
/// skins, skin-unlock offer, levels page, leaderboard): the game's background, a title and the
/// button that goes on, so that the loop of the game runs end to end. A scene already in `list`
/// is left alone.
void RegisterInterimScenes(std::map<int, SceneInfo>& list);

}  // namespace vx
