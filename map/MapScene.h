#pragma once
#include "platform/core/Engine.h"

#include <map>

namespace vx {

class Scene;

/// Builds the map scene of this visit: the map of the active flag pack, else the world map.
void BuildMapScene(Scene& scene);
void RegisterMapScene(std::map<int, SceneInfo>& list);

}  // namespace vx
