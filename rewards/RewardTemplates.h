#pragma once
#include "platform/core/Math.h"
// Builders of the reward screens, registered in the resource store by name.
#include <string_view>

namespace vx {

class GameObject;
class ParticleAttractionSystem;

namespace RewardTemplates {

inline constexpr std::string_view LevelCompleteScreen = "LevelCompleteScreen";
/// Draw order of the level-complete screen's own canvas: above the game screen, below alerts.
inline constexpr int LevelCompleteSortingOrder = 100;

/// Registers every builder below under its name (safe to call again).
void Register();

}  // namespace RewardTemplates

/// The level-complete screen, laid out over the whole of `parent` (a root canvas of its own when
/// `parent` is null). Its LevelCompleteScreen component has run its creation step when this
/// returns: the screen is hidden and listening for LevelCompleteEventSystem.
GameObject* BuildLevelCompleteScreen(GameObject* parent);

/// Score trophies that burst out of `from` (in `parent`) and fly into `target` (the score field)
/// at `landing` from its centre: the emitter is a child of `parent`, the landing point a child of
/// `target`.
ParticleAttractionSystem* BuildTrophyAttraction(GameObject* parent, GameObject* target, Vec2 from = {},
                                                Vec2 landing = {});

}  // namespace vx
