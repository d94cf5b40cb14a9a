#pragma once
#include "platform/core/Engine.h"

#include <map>

namespace vx {

/// The home scene until the real home screen is built: the game's background and logo with a
/// play button into the painting scene.
void RegisterInterimHomeScene(std::map<int, SceneInfo>& list);

}  // namespace vx
