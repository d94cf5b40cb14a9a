#pragma once
// The mode-transition scene: the all-levels-complete celebration between the two tours.
#include "platform/core/Engine.h"

#include <map>

namespace vx {

class Scene;

/// Builds the scene's objects (the scene list's builder for GameScene::ModeTransition).
void BuildModeTransitionScene(Scene& scene);
/// Adds the scene under its GameScene number.
void RegisterModeTransitionScene(std::map<int, SceneInfo>& list);

}  // namespace vx
