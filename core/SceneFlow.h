#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

/// SceneMaster's state: the parameters handed to the next scene and the switch in progress.
struct SceneFlow {
  /// Parameters for the scene being entered; entering a scene neither sets nor clears them.
  std::vector<std::string> Params;
  /// A switch was asked for and no scene has finished loading since.
  bool levelLoading = false;
  /// Index of the scene that was active when EnterScene was last called.
  int previousScene = 0;
  /// The engine whose scene-loaded event clears levelLoading (0: none yet).
  std::uint64_t subscribedEngine = 0;
};

}  // namespace vx
