#pragma once
#include "platform/core/Engine.h"

#include <map>

namespace vx {

/// Lays out the loading scene (scene 0) and starts the services the start-up sequence needs.
void BuildLoadingScene(Scene& scene);
void RegisterLoadingScene(std::map<int, SceneInfo>& list);

}  // namespace vx
