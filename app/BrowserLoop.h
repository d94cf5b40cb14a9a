#pragma once
// The program in a browser page: the browser calls for each frame (requestAnimationFrame, through
// emscripten_set_main_loop), so main() hands the app over and returns to the page. The page is
// told what happens through its Module object: `vxScene(name)` after the first frame of each
// loaded scene is drawn, `vxExit(status)` when the game stops, and each frame's milliseconds
// of work go into `vxFrameMs` when the page made it an array. Built only for the browser.
#include <memory>

namespace vx {

class GameApp;

class BrowserLoop {
 public:
  /// Starts `app` (already built, not yet initialised) under the browser's frames; the page keeps
  /// it for its life. Returns 1 when it could not start, else does not return to the caller.
  static int Run(std::unique_ptr<GameApp> app);
};

}  // namespace vx
