#include "platform/render/Display.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/PresentedFrame.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/render/WindowRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/InputField.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/UiTweens.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace vx {
namespace {

// A screenshot is taken once the scene has settled: this long after it loaded at the latest,
// or once no tween has run for kQuiet seconds.
constexpr double kSettle = 1.5;
constexpr double kQuiet = 0.25;

struct State {
  DisplayOptions options;
  std::unique_ptr<Renderer> renderer;
  WindowRenderer* window = nullptr;
  std::string backend;
  DrawList list;
  std::uint64_t engineId = 0;
  int pumpHook = 0;
  int drawHook = 0;
  Event<Scene&, LoadSceneMode>::Id sceneListener = 0;
  bool sdlVideo = false;
  bool pending = false;
  std::string pendingScene;
  double loadedAt = 0;
  double quietSince = 0;
  int shots = 0;
  bool haveFrame = false;
  /// An off-screen picture nobody looks at between screenshots: the draw list is built every
  /// frame as usual, but rasterised only for the frames a screenshot keeps.
  bool lazy = false;
  std::chrono::steady_clock::time_point nextFrame{};
  /// The window's picture, and whether something came that may change what it must show.
  PresentedFrame presented;
  bool eventCame = true;
  bool minimised = false;
  bool focused = true;
  /// A phone put the game behind another app (SDL's app events).
  bool background = false;
  /// The window's last place while neither full screen nor maximised.
  WindowPlacement windowed;
  long long frames = 0, presents = 0;
  /// What the screen's cut-outs take off its edges, in output pixels.
  Insets safePixels;
};

State*& Current() {
  static State* s = nullptr;
  return s;
}

/// The whole output in canvas units, at the scale that fits the layout column `column` into it.
Vec2 ScreenAround(Vec2 column, int w, int h) {
  if (w <= 0 || h <= 0) return column;
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  if (aspect > column.x / column.y) return {std::round(column.y * aspect), column.y};
  return {column.x, std::round(column.x / aspect)};
}

/// The canvas covers the whole output; the screens lay out in the column of the shapes the
/// layouts follow (Letterbox::CanvasFor), less the screen's cut-outs. A wider or longer screen
/// than those shapes shows the screens' own backgrounds (what bleeds) beside the column, not
/// bars. Both change only when the window or the phone's screen does.
void UpdateCanvas(State& s) {
  Engine* e = Engine::CurrentOrNull();
  if (!e || !s.renderer) return;
  int w = 0, h = 0;
  s.renderer->OutputSize(w, h);
  const Vec2 column = Letterbox::CanvasFor(w, h);
  const Vec2 screen = ScreenAround(column, w, h);
  if (screen.x != e->referenceSize().x || screen.y != e->referenceSize().y) {
    e->SetReferenceSize(screen);
    Log::Info("[Display] canvas {:.0f}x{:.0f} for {}x{}, laid out in {:.0f}x{:.0f}", screen.x, screen.y, w, h,
              column.x, column.y);
  }
  const Insets cutOuts = Letterbox::Fit(w, h, screen).InsetsOnCanvas(s.safePixels);
  const float sides = std::max(0.0f, (screen.x - column.x) / 2), ends = std::max(0.0f, (screen.y - column.y) / 2);
  e->SetSafeInsets({std::max(cutOuts.top, ends), std::max(cutOuts.right, sides), std::max(cutOuts.bottom, ends),
                    std::max(cutOuts.left, sides)});
}

Vec2 WindowToCanvas(State& s, float wx, float wy) {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  s.window->WindowSize(ww, wh);
  s.window->OutputSize(ow, oh);
  const float kx = ww > 0 ? static_cast<float>(ow) / ww : 1;
  const float ky = wh > 0 ? static_cast<float>(oh) / wh : 1;
  const Engine* e = Engine::CurrentOrNull();
  const Letterbox box = s.window->letterbox(e ? e->referenceSize() : Vec2{1080, 1920});
  return box.PixelsToCanvas({wx * kx, wy * ky});
}

/// Minimised or out of focus, the application is paused: time stands still until it is back.
void ApplyPause(State& s, Engine& engine) {
  engine.SetFocused(s.focused);
  const bool paused = s.minimised || !s.focused || s.background;
  if (paused != engine.paused()) Log::Info("[Display] {}", paused ? "paused" : "resumed");
  engine.SetPaused(paused);
}

bool IsFullScreen(const State& s) {
  return (SDL_GetWindowFlags(s.window->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SetFullScreen(State& s, bool on) {
  if (IsFullScreen(s) == on) return;
  if (SDL_SetWindowFullscreen(s.window->window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("[Display] full screen: {}", SDL_GetError());
  }
  s.presented.Forget();
}

void ToggleFullScreen(State& s) { SetFullScreen(s, !IsFullScreen(s)); }

/// Notes the window's place while it is an ordinary window, to open there next time.
void NoteWindowedPlace(State& s) {
  SDL_Window* w = s.window->window();
  if (SDL_GetWindowFlags(w) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  ScreenRect r;
  SDL_GetWindowPosition(w, &r.x, &r.y);
  SDL_GetWindowSize(w, &r.width, &r.height);
  s.windowed.rect = r;
  s.windowed.positioned = true;
}

/// The usable area of every screen (less panels and docks), the primary first.
std::vector<ScreenRect> UsableAreas() {
  std::vector<ScreenRect> out;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

void Pump(State& s) {
  UpdateCanvas(s);
  if (!s.window) return;
  Engine& engine = Engine::Current();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    s.eventCame = true;
    switch (ev.type) {
      case SDL_QUIT:
        engine.Quit();
        break;
      // A phone: the pause (and the save the game makes there) comes at "will", before the
      // system may freeze or end the process without another word.
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        s.background = true;
        ApplyPause(s, engine);
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        s.background = false;
        ApplyPause(s, engine);
        s.presented.Forget();
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            engine.Quit();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            s.minimised = true;
            ApplyPause(s, engine);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            s.minimised = false;
            ApplyPause(s, engine);
            s.presented.Forget();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            s.focused = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            ApplyPause(s, engine);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            NoteWindowedPlace(s);
            [[fallthrough]];
          case SDL_WINDOWEVENT_EXPOSED:
            // The picture on screen is gone or the wrong size: draw it again.
            s.presented.Forget();
            break;
          case SDL_WINDOWEVENT_MOVED:
            NoteWindowedPlace(s);
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) {
          Input::PointerDown(WindowToCanvas(s, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) {
          Input::PointerUp(WindowToCanvas(s, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID) {
          Input::PointerMove(WindowToCanvas(s, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
        }
        break;
      case SDL_MOUSEWHEEL:
        if (ev.wheel.which != SDL_TOUCH_MOUSEID && ev.wheel.y != 0) {
          int mx = 0, my = 0;
          SDL_GetMouseState(&mx, &my);
          const float notches = static_cast<float>(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y);
          Input::Scroll(WindowToCanvas(s, static_cast<float>(mx), static_cast<float>(my)), notches);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        int ww = 0, wh = 0;
        s.window->WindowSize(ww, wh);
        const Vec2 p = WindowToCanvas(s, ev.tfinger.x * ww, ev.tfinger.y * wh);
        // Finger ids are large; the first finger is the primary pointer.
        static SDL_FingerID primary = -1;
        if (ev.type == SDL_FINGERDOWN && primary == -1) primary = ev.tfinger.fingerId;
        const int id = ev.tfinger.fingerId == primary ? 0 : 1 + static_cast<int>(ev.tfinger.fingerId & 0xFF);
        if (ev.type == SDL_FINGERDOWN) Input::PointerDown(p, id);
        else if (ev.type == SDL_FINGERUP) Input::PointerUp(p, id);
        else Input::PointerMove(p, id);
        if (ev.type == SDL_FINGERUP && ev.tfinger.fingerId == primary) primary = -1;
        break;
      }
      case SDL_TEXTINPUT:
        Input::TypeText(ev.text.text);
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode k = ev.key.keysym.sym;
        if (k == SDLK_BACKSPACE) Input::PressKey(Input::Key::Backspace);
        else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) Input::PressKey(Input::Key::Return);
        else if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !ev.key.repeat) Input::PressKey(Input::Key::Back);
        else if (k == SDLK_F11 && !ev.key.repeat) ToggleFullScreen(s);
        break;
      }
      default:
        break;
    }
  }
}

std::string ShotName(int index, const std::string& scene) {
  std::string safe;
  for (char c : scene) safe.push_back((std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_');
  if (safe.empty()) safe = "Scene";
  return fmt::format("{:03}-{}.png", index, safe);
}

void BuildList(State& s) {
  const Letterbox box = s.renderer->letterbox(Engine::Current().referenceSize());
  CanvasDrawer::Build(s.list, box);
}

/// Rasterises the current scene now when the off-screen renderer skipped it (the list of an
/// earlier frame may point at textures of objects destroyed since, so it is built again).
void RenderSkipped(State& s, bool listIsCurrent) {
  if (!s.lazy || !Engine::CurrentOrNull()) return;
  if (!listIsCurrent) BuildList(s);
  s.renderer->Render(s.list, Display::ClearColor());
}

bool WriteShot(State& s, const std::string& scene, bool listIsCurrent) {
  if (s.options.screenshotsDir.empty() || !s.haveFrame) return false;
  RenderSkipped(s, listIsCurrent);
  const auto file = std::filesystem::path(s.options.screenshotsDir) / ShotName(s.shots, scene);
  if (!s.renderer->SavePng(file)) return false;
  ++s.shots;
  Log::Info("[Display] screenshot {}", file.string());
  return true;
}

// A window that showed nothing new sleeps out its frame even when presenting would have waited
// for the display; a paused one wakes ten times a second.
void Pace(State& s, bool presented) {
  Engine& e = Engine::Current();
  if (!s.options.paceFrames || e.manualClock()) return;
  if (presented && s.renderer && s.renderer->vsync()) {
    s.nextFrame = {};
    return;
  }
  const int fps = e.paused() ? 10 : (Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60);
  const auto period = std::chrono::nanoseconds(1'000'000'000LL / fps);
  const auto now = std::chrono::steady_clock::now();
  if (s.nextFrame.time_since_epoch().count() == 0 || now - s.nextFrame > period * 4) {
    s.nextFrame = now + period;  // first frame, or far behind: do not try to catch up
    if (!presented) std::this_thread::sleep_for(period);
    return;
  }
  std::this_thread::sleep_until(s.nextFrame);
  s.nextFrame += period;
}

void Draw(State& s) {
  Engine& e = Engine::Current();
  ++s.frames;
  if (s.window && e.paused() && (s.minimised || s.background)) {
    // Nothing to see; the frame's work is the update alone.
    Pace(s, false);
    return;
  }
  BuildList(s);
  bool shotDue = false;
  if (s.pending) {
    if (e.tweens().Count() > 0) s.quietSince = Time::unscaledTime();
    const double since = Time::time() - s.loadedAt;
    const bool quiet = Time::unscaledTime() - s.quietSince >= kQuiet;
    shotDue = since >= kSettle || quiet;
  }
  // A window shows the same picture until something in it changes, and redraws only the part
  // that changed when it can.
  const bool same = s.window && !shotDue && !s.eventCame && s.presented.Matches(s.list);
  int area[4];
  const bool part = s.window && !same && !shotDue && !s.eventCame && s.presented.ChangedArea(s.list, area) &&
                    s.renderer->RenderAndPresentArea(s.list, Display::ClearColor(), area);
  s.eventCame = false;
  if (!s.lazy && !same && !part) s.renderer->Render(s.list, Display::ClearColor());
  s.haveFrame = true;
  if (shotDue) {
    s.pending = false;
    WriteShot(s, s.pendingScene, true);
  }
  if (!same) {
    if (!part) s.renderer->Present();
    ++s.presents;
    if (s.window) s.presented.Keep(s.list);
  }
  Pace(s, !same);
}

}  // namespace

bool Display::Init(const DisplayOptions& options) {
  if (Current()) Shutdown();
  InitNumberLocale();
  RegisterCanvasWorldPositions();
  auto st = std::make_unique<State>();
  st->options = options;
  const int w = options.windowWidth > 0 ? options.windowWidth : 540;
  const int h = options.windowHeight > 0 ? options.windowHeight : 960;
  const bool shots = !options.screenshotsDir.empty();
  if (options.headless && !shots) {
    st->renderer = std::make_unique<NullRenderer>(w, h);
  } else if (options.headless) {
    auto surface = std::make_unique<SurfaceRenderer>(w, h);
    if (!surface->ok()) {
      Log::Error("[Display] cannot make an in-memory picture of {}x{}", w, h);
      return false;
    }
    st->renderer = std::move(surface);
  } else {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    ApplyPlatformHints();
    WindowPlacement place;
    place.rect = {0, 0, w, h};
    if (options.fitToScreen && (SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)) {
      place = WindowPlacement::Restore(options.remembered.value_or(WindowPlacement{}), w, h, UsableAreas());
    }
    auto win = std::make_unique<WindowRenderer>();
    std::string error;
    bool opened = win->Open(options.title, place.rect.width, place.rect.height, error);
    // With no display SDL may pick a driver that draws nowhere; unless asked for, that is no
    // window at all.
    const char* driver = opened ? SDL_GetCurrentVideoDriver() : nullptr;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (opened && driver && (!asked || !*asked) &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
      error = std::string("no display; SDL picked its ") + driver + " driver";
      win.reset();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      opened = false;
    }
    if (opened) {
      // The screen's own rate, for the frame rate the game asks for.
      SDL_DisplayMode mode{};
      const int screen = SDL_GetWindowDisplayIndex(win->window());
      if (screen >= 0 && SDL_GetCurrentDisplayMode(screen, &mode) == 0 && mode.refresh_rate > 0) {
        Application::SetRefreshRate(mode.refresh_rate);
      }
      if (place.positioned) SDL_SetWindowPosition(win->window(), place.rect.x, place.rect.y);
      st->window = win.get();
#ifdef __ANDROID__
      // Back on the first screen leaves for the phone's home screen: SDL moves the task back.
      SDL_Window* sdlWindow = win->window();
      Application::SetMoveToBackHandler([sdlWindow] { SDL_MinimizeWindow(sdlWindow); });
#endif
      st->renderer = std::move(win);
      st->sdlVideo = true;
      NoteWindowedPlace(*st);
      if (place.fullScreen) SetFullScreen(*st, true);
      State* raw = st.get();
      Application::SetFullScreenHandler([raw] { return IsFullScreen(*raw); },
                                        [raw](bool on) { SetFullScreen(*raw, on); });
    } else {
      // A game nobody can see would still hold the save and spend a core: without --headless
      // that is an error, said in one line.
      Log::Error("[Display] cannot open a window: {}; --headless runs without one", error);
      return false;
    }
  }
  st->backend = st->renderer->name();
  st->safePixels = options.safeArea;
  UpdateCanvas(*st);
  st->lazy = !st->window && st->backend == "surface";
  if (shots) {
    std::error_code ec;
    std::filesystem::create_directories(options.screenshotsDir, ec);
    if (ec) Log::Warning("[Display] cannot create {}: {}", options.screenshotsDir, ec.message());
  }
  Engine& engine = Engine::Current();
  st->engineId = engine.id();
  State* raw = st.get();
  // The pump runs before the input module so this frame's events reach this frame's taps.
  Input::Uninstall();
  st->pumpHook = engine.AddHook(FramePhase::Input, [raw] { Pump(*raw); });
  Input::Install(engine);
  st->drawHook = engine.AddHook(FramePhase::Draw, [raw] { Draw(*raw); });
  st->sceneListener = engine.sceneLoaded.Add([raw](Scene& scene, LoadSceneMode) {
    raw->pending = true;
    raw->pendingScene = scene.name();
    raw->loadedAt = Time::time();
    raw->quietSince = Time::unscaledTime();
  });
  if (st->window) {
    Log::Info("[Display] window {}x{} at {},{}{}", st->windowed.rect.width, st->windowed.rect.height,
              st->windowed.rect.x, st->windowed.rect.y, IsFullScreen(*st) ? ", full screen" : "");
  } else {
    Log::Info("[Display] {} back end, {}x{}", st->backend, w, h);
  }
  Current() = st.release();
  return true;
}

void Display::Shutdown() {
  State* s = Current();
  if (!s) return;
  Engine* e = Engine::CurrentOrNull();
  const bool sameEngine = e && e->id() == s->engineId;
  if (sameEngine) {
    Scene* active = e->ActiveScene();
    WriteShot(*s, active ? active->name() : std::string("Exit"), false);
    e->RemoveHook(s->pumpHook);
    e->RemoveHook(s->drawHook);
    e->sceneLoaded.Remove(s->sceneListener);
  }
  if (s->window) {
    Log::Info("[Display] presented {} of {} frames", s->presents, s->frames);
    Application::SetFullScreenHandler(nullptr, nullptr);
  }
  const bool video = s->sdlVideo;
  s->renderer.reset();
  delete s;
  Current() = nullptr;
  if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Display::initialized() { return Current() != nullptr; }
Renderer* Display::renderer() { return Current() ? Current()->renderer.get() : nullptr; }
std::string Display::backendName() { return Current() ? Current()->backend : std::string(); }
int Display::screenshotCount() { return Current() ? Current()->shots : 0; }
long long Display::presentCount() { return Current() ? Current()->presents : 0; }

bool Display::SaveScreenshot(const std::filesystem::path& file) {
  State* s = Current();
  if (!s || !s->haveFrame) return false;
  RenderSkipped(*s, false);
  return s->renderer->SavePng(file);
}

bool Display::RasteriseFrame() {
  State* s = Current();
  if (!s || !s->haveFrame || !s->lazy) return false;
  RenderSkipped(*s, true);
  return true;
}

void Display::ApplyPlatformHints() {
  // A phone: the layouts are portrait, and the back key comes to the game as SDLK_AC_BACK
  // instead of closing the activity (the game closes the top dialog first, and leaves from its
  // first screen itself). Both are read by SDL's activity; the desktop ignores them.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

void Display::SetSafeAreaPixels(Insets pixels) {
  if (State* s = Current()) {
    s->safePixels = pixels;
    UpdateCanvas(*s);
  }
}

std::optional<WindowPlacement> Display::windowPlacement() {
  State* s = Current();
  if (!s || !s->window) return std::nullopt;
  WindowPlacement p = s->windowed;
  p.fullScreen = IsFullScreen(*s);
  return p;
}

Color Display::ClearColor() {
  if (Camera* cam = Camera::main()) {
    Color c = cam->backgroundColor;
    c.a = 1;
    return c;
  }
  return Color::Black();
}

}  // namespace vx
