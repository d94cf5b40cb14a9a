#pragma once
#include "core/GameContext.h"
#include "core/GameScene.h"
#include "platform/core/Scene.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vx {

/// Static entry point for switching between the game's screens. Scene loads happen at the end
/// of the frame in which they were asked; Params carry strings into the next scene. Its state
/// is the game context's SceneFlow.
class SceneMaster {
 public:
  static void EnterScene(GameScene scene);
  static void PreviousScene();
  static void ReloadScene();
  static void SetSceneParams(std::vector<std::string> parameters);
  static void ResetParams();
  static bool CompareScene(GameScene scene);
  static void AddScene(GameScene scene);
  static void LoadScenesAdditivelyExclusive(GameScene baseScene, const std::vector<GameScene>& scenes);
  static void SetOnSceneLoaded(std::function<void(Scene&, LoadSceneMode)> listener);
  static void SetOnSceneUnloaded(std::function<void(Scene&)> listener);

  static bool LevelLoading() { return Flow().levelLoading; }
  /// The parameters for the scene being entered, kept in the game context.
  static std::vector<std::string>& Params() { return Flow().Params; }

  /// Index of the active scene, -1 when none.
  static int ActiveSceneIndex();
  static int PreviousSceneIndex() { return Flow().previousScene; }

 private:
  static SceneFlow& Flow() { return GameContext::Current().scenes; }
  static void EnsureSubscribed();
};

}  // namespace vx
