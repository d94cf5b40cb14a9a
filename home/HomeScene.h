#pragma once
#include "platform/core/Engine.h"

#include <map>

namespace vx {

/// The home scene (GameScene::Home) with its page templates ("LevelsPage").
void RegisterHomeScene(std::map<int, SceneInfo>& list);
/// Registers the "LevelsPage" template alone (the scene registration does it too).
void RegisterHomeTemplates();

}  // namespace vx
