#include "app/GameApp.h"
#include "platform/app/Application.h"

// On a phone SDL's activity calls SDL_main, which this header makes of main; on the desktop main
// stays main.
#include <SDL_main.h>

#include <iostream>
#include <memory>

#ifdef __EMSCRIPTEN__
#include "app/BrowserLoop.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = vx::Options::Parse(args, error);
  if (!options) {
    std::cerr << "vexaloo: " << error << "\n" << vx::Options::Usage();
    return 2;
  }
  if (options->version) {
    std::cout << "vexaloo " << vx::Application::version() << "\n";
    return 0;
  }
  if (options->help) {
    std::cout << vx::Options::Usage();
    return 0;
  }
#ifdef __EMSCRIPTEN__
  return vx::BrowserLoop::Run(std::make_unique<vx::GameApp>(std::move(*options)));
#else
  vx::GameApp app(std::move(*options));
  if (!app.Init()) return 1;
  return app.Run();
#endif
}
