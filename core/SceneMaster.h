#pragma once
#include "core/GameScene.h"
#include "platform/core/Scene.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vx {

/// Static entry point for switching between the game's screens. Scene loads happen at the end
/// of the frame in which they were asked; Params carry strings into the next scene.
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

  static bool LevelLoading() { return levelLoading_; }
  static inline std::vector<std::string> Params;

  /// Index of the active scene, -1 when none.
  static int ActiveSceneIndex();
  static int PreviousSceneIndex() { return previousScene_; }
  /// Forgets the process-wide state (tests start each case afresh).
  static void Reset();

 private:
  static void EnsureSubscribed();
  static inline bool levelLoading_ = false;
  static inline int previousScene_ = 0;
  static inline std::uint64_t subscribedEngine_ = 0;
};

}  // namespace vx
