#pragma once
// The program's window onto the engine. main() does:
//
//   vx::Engine engine;                       // real clock
//   vx::DisplayOptions opt;
//   opt.headless = args.headless;            // --headless
//   opt.screenshotsDir = args.screenshots;   // --screenshots DIR ("" = none)
//   opt.windowWidth = w; opt.windowHeight = h;  // --window WxH (default 540 x 960)
//   if (!vx::Display::Init(opt)) return 1;   // registers the engine hooks
//   ... load the first scene ...
//   while (!engine.quitRequested()) engine.Frame();   // pacing is done in the draw hook
//   vx::Display::Shutdown();                 // writes the exit screenshot, closes SDL
//
// The engine's reference canvas follows the output's shape (Letterbox::CanvasFor) and its safe
// insets follow the screen's, both checked at the start of every frame.
//
// Back end: headless without screenshots -> null; headless with screenshots -> in-memory
// surface; otherwise a window, and when none can be opened Init fails with one error line.
// The Input hook pumps SDL events (close -> Engine::Quit, minimise or a phone's background
// events -> Engine::SetPaused, focus -> SetFocused, resize, mouse/touch/text -> Input); the Draw
// hook builds the draw list, renders, presents, writes due screenshots and, without vsync,
// sleeps to Time::targetFrameRate (never with a manual clock). A window draws and presents a
// frame only when its draw list or the pictures it draws differ from the frame on screen, or an
// event came (input, expose, resize); otherwise it sleeps out the frame. Minimised or out of
// focus the engine is paused (time stands still); Escape and a phone's back key are Input's
// "back"; F11 toggles full screen, as does Application::SetFullScreen (the settings' switch)
// while a window is open.
//
// Screenshots: "<nnn>-<SceneName>.png" in the folder, once per loaded scene when it has
// settled (1.5 s of game time after the scene-loaded event, or sooner once no tween has run
// for 0.25 s), and one at exit.
#include "platform/core/Math.h"
#include "platform/render/WindowPlacement.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vx {

class Renderer;

struct DisplayOptions {
  bool headless = false;
  std::string screenshotsDir;
  int windowWidth = 540;
  int windowHeight = 960;
  std::string title = "Vexaloo";
  /// Off: never sleep between frames (benchmarks with a real clock).
  bool paceFrames = true;
  /// A window opens where it was left (`remembered`) or at the size above made to fit the
  /// screen's usable area; off, it opens at exactly that size (a size asked for by name).
  bool fitToScreen = false;
  std::optional<WindowPlacement> remembered;
  /// What a notch, rounded corners and a gesture bar take off the screen's edges, in pixels
  /// (`--safe-area`, or a phone's own insets); nothing on the desktop.
  Insets safeArea;
};

class Display {
 public:
  /// Picks and opens the back end on the current engine. False (with one error line) when it
  /// cannot be opened, a window included: a windowed run never falls back to an unseen one.
  static bool Init(const DisplayOptions& options);
  static void Shutdown();
  static bool initialized();
  static Renderer* renderer();
  /// "null", "surface" or "window".
  static std::string backendName();
  /// Writes the last frame now; false when there is no frame or no pixel back end.
  static bool SaveScreenshot(const std::filesystem::path& file);
  /// Rasterises the frame just built when the off-screen back end skipped it, as a window would
  /// every frame (benchmarks of the drawing cost); false when nothing was drawn.
  static bool RasteriseFrame();
  /// Screenshots written so far (for tests).
  static int screenshotCount();
  /// Frames drawn and shown so far: a window skips the frames that would show what it shows.
  static long long presentCount();
  /// The window's place to remember: where it is, or was before it went full screen or was
  /// maximised, and whether it is full screen. Nothing without a window.
  static std::optional<WindowPlacement> windowPlacement();
  /// The hints a phone's window needs before it opens: portrait orientation, and the back key
  /// kept for the game. Init sets them for a window.
  static void ApplyPlatformHints();
  /// The screen's safe insets changed (a phone reports its cut-outs once its window has them).
  static void SetSafeAreaPixels(Insets pixels);
  /// Colour the frame is cleared to: the main camera's background, else black.
  static Color ClearColor();
};

}  // namespace vx
