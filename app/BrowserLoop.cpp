#ifdef __EMSCRIPTEN__
#include "app/BrowserLoop.h"

#include "app/GameApp.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"

#include <emscripten.h>

#include <string>
#include <vector>

namespace vx {

namespace {

struct Running {
  std::unique_ptr<GameApp> app;
  /// Scenes loaded during the frame being run, told to the page once it is drawn.
  std::vector<std::string> loaded;
};

void TellScene(const std::string& name) {
  EM_ASM({ if (Module.vxScene) Module.vxScene(UTF8ToString($0)); }, name.c_str());
}

void Frame(void* data) {
  auto* run = static_cast<Running*>(data);
  const double begin = emscripten_get_now();
  if (!run->app->Step()) {
    emscripten_cancel_main_loop();
    const int status = run->app->Finish();
    Log::Info("The game stopped with status {}", status);
    EM_ASM({ if (Module.vxExit) Module.vxExit($0); }, status);
    return;
  }
  // The frame's cost, for a page that keeps count (the benchmark sets Module.vxFrameMs = []).
  EM_ASM({ if (Module.vxFrameMs) Module.vxFrameMs.push($0); }, emscripten_get_now() - begin);
  auto names = std::move(run->loaded);
  run->loaded.clear();
  for (const auto& name : names) TellScene(name);
}

}  // namespace

int BrowserLoop::Run(std::unique_ptr<GameApp> app) {
  if (!app->Init()) {
    EM_ASM({ if (Module.vxExit) Module.vxExit(1); });
    return 1;
  }
  // The page owns the game from here on: nothing below main() unwinds it.
  auto* run = new Running{std::move(app), {}};
  run->app->engine().sceneLoaded.Add([run](Scene& scene, LoadSceneMode) { run->loaded.push_back(scene.name()); });
  run->app->Start();
  // 0 frames per second: the browser's own frame rate; true: main() does not return.
  emscripten_set_main_loop_arg(Frame, run, 0, true);
  return 0;
}

}  // namespace vx
#endif  // __EMSCRIPTEN__
