#pragma once
// The painting scene (GameScene::Main): its builder and its entry for the app's scene list.
#include "platform/core/Engine.h"

#include <map>

namespace vx {

class GameCanvas;
class GameContext;
class GameObject;
class LevelCompleteScreen;
class Scene;

/// The game screen of a painting scene, wired and still inactive.
struct GameScreen {
  GameObject* root = nullptr;
  GameCanvas* canvas = nullptr;
  GameObject* confetti = nullptr;
  LevelCompleteScreen* levelComplete = nullptr;
};

/// Camera and game screen with the palette, hint button, top bar, won and lost panels,
/// confetti, tutorial and level-complete screen; the caller activates it.
GameScreen BuildGameScreen(GameContext& game);

/// Lays out the main scene on the 1080 x 1920 reference canvas: camera, game screen with the
/// palette, hint button, top bar, won and lost panels, confetti, tutorial and the level-complete
/// screen; then the level controller, which sets the level up.
void BuildMainScene(Scene& scene);

/// Adds the main scene to `list` under its scene number.
void RegisterMainScene(std::map<int, SceneInfo>& list);

}  // namespace vx
