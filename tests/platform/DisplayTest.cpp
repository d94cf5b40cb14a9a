#include "platform/render/Display.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/WindowRenderer.h"
#include "platform/ui/Button.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <filesystem>

namespace vx {
namespace {

class DisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    // ctest runs each case in its own process at once: every case needs its own folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "vx_display_XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    engine_ = std::make_unique<Engine>(&clock_);
    engine_->SetSceneList({{0, {"Loading", [](Scene&) {
                              GameObject* c = GameObject::Create("Canvas");
                              c->AddComponent<Canvas>();
                              GameObject::Create("Bg", c)->AddComponent<Image>()->color = {1, 0, 0, 1};
                            }}},
                           {1, {"Home", [](Scene&) { GameObject::Create("Canvas")->AddComponent<Canvas>(); }}}});
  }
  void TearDown() override {
    Display::Shutdown();
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }
  ManualClock clock_;
  std::unique_ptr<Engine> engine_;
  std::filesystem::path dir_;
};

TEST_F(DisplayTest, HeadlessPicksTheBackEndFromTheScreenshotsOption) {
  ASSERT_TRUE(Display::Init({.headless = true}));
  EXPECT_EQ(Display::backendName(), "null");
  engine_->Step();
  EXPECT_GE(Display::renderer()->stats().frames, 1);
  EXPECT_FALSE(Display::SaveScreenshot(dir_ / "x.png"));
  ASSERT_TRUE(Display::Init({.headless = true, .screenshotsDir = dir_.string()}));
  EXPECT_EQ(Display::backendName(), "surface");

}

TEST_F(DisplayTest, AWindowThatCannotOpenIsAnErrorOfOneLineNotAnUnseenGame) {
  LogCapture logs;
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  const bool ok = Display::Init({});
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_FALSE(ok);
  EXPECT_FALSE(Display::initialized());
  const auto lines = logs.Unexpected({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[Display] cannot open a window: "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
}

// The reference canvas takes the screen's shape at start, and the phone's cut-outs, given in
// pixels, become the engine's safe insets in canvas units.
TEST_F(DisplayTest, TheCanvasTakesTheScreensShapeAndItsSafeInsets) {
  ASSERT_TRUE(Display::Init({.headless = true, .windowWidth = 1170, .windowHeight = 2532, .safeArea = {141, 0, 102, 0}}));
  EXPECT_EQ(engine_->referenceSize(), (Vec2{1080, 2337}));
  // 1170 pixels for 1080 units (the rounded canvas leaves a tenth of a pixel above and below).
  const float k = 1080.0f / 1170;
  EXPECT_NEAR(engine_->safeInsets().top, 141 * k, 0.2f);
  EXPECT_NEAR(engine_->safeInsets().bottom, 102 * k, 0.2f);
  EXPECT_NEAR(Application::safeArea().height, 2337 - (141 + 102) * k, 0.3f);
  Display::SetSafeAreaPixels({});
  EXPECT_EQ(Application::safeArea(), (Rect{0, 0, 1080, 2337}));
  // A landscape window: the canvas spans it, the screens keep to a 4:3 column in its middle and
  // only their backgrounds fill the sides.
  ASSERT_TRUE(Display::Init({.headless = true, .windowWidth = 1280, .windowHeight = 720}));
  EXPECT_EQ(engine_->referenceSize(), (Vec2{3413, 1920}));
  const Rect column = Application::safeArea();
  EXPECT_NEAR(column.x, (3413 - 1440) / 2.0f, 0.01f);
  EXPECT_NEAR(column.width, 1440, 0.01f);
  EXPECT_EQ(column.height, 1920);
}

TEST_F(DisplayTest, WritesOneScreenshotPerSettledSceneAndOneAtExit) {
  ASSERT_TRUE(Display::Init({.headless = true, .screenshotsDir = dir_.string()}));
  engine_->LoadScene(0);
  engine_->Step();
  engine_->RunFor(0.1);
  EXPECT_EQ(Display::screenshotCount(), 0);  // not settled yet
  engine_->RunFor(0.3);
  EXPECT_EQ(Display::screenshotCount(), 1);  // no tween ran: settled early
  engine_->LoadScene(1);
  engine_->RunFor(2);
  EXPECT_EQ(Display::screenshotCount(), 2);
  EXPECT_EQ(Display::renderer()->stats().frames, 2) << "off screen, only the frames kept are rasterised";
  Display::Shutdown();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "000-Loading.png"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "001-Home.png"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "002-Home.png"));

  // The picture is the scene's: the loading scene's red background fills its shot.
  SDL_Surface* shot = IMG_Load((dir_ / "000-Loading.png").c_str());
  ASSERT_NE(shot, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* px = static_cast<const std::uint8_t*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
  EXPECT_GT(px[0], 200);
  EXPECT_LT(px[1], 50);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
}

// SDL's dummy video driver gives a real window back end without a display.
TEST_F(DisplayTest, WindowBackEndPumpsEventsIntoTheEngine) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const bool ok = Display::Init({.windowWidth = 540, .windowHeight = 960});
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_TRUE(ok);
  if (Display::backendName() != "window") GTEST_SKIP() << "no dummy video driver in this SDL";
  engine_->LoadScene(0);
  engine_->Step();
  GameObject* canvas = GameObject::Find("Canvas");
  auto* button = canvas->child(0)->AddComponent<Button>();
  canvas->child(0)->transform().StretchToParent();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });

  // A click in window pixels reaches the button through the letterbox mapping.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 270;
  e.button.y = 480;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  engine_->Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(Input::mousePosition().x, 540, 2);
  EXPECT_NEAR(Input::mousePosition().y, 960, 2);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine_->Step();
  EXPECT_TRUE(engine_->quitRequested());
}

/// Records what the application hears of its window.
class AppSpy : public Component {
 public:
  std::vector<std::string> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

void PushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

class DisplayWindowTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowRenderer::preference = "software";
    const bool ok = Display::Init({.windowWidth = 270, .windowHeight = 480});
    WindowRenderer::preference = "auto";
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(ok);
    if (Display::backendName() != "window") GTEST_SKIP() << "no dummy video driver in this SDL";
    engine_->LoadScene(0);
    engine_->Step();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine_->Step();
  }
};

TEST_F(DisplayWindowTest, AStillPictureIsDrawnOnceUntilItChangesOrTheWindowAsks) {
  const long long shown = Display::presentCount();
  for (int i = 0; i < 10; ++i) engine_->Step();
  EXPECT_EQ(Display::presentCount(), shown) << "nothing changed";

  Image* bg = GameObject::Find("Canvas")->child(0)->GetComponent<Image>();
  bg->color = {0, 1, 0, 1};
  engine_->Step();
  engine_->Step();
  EXPECT_EQ(Display::presentCount(), shown + 1) << "a colour changed";

  struct Case {
    const char* what;
    std::function<void()> push;
  };
  const Case cases[] = {
      {"exposed", [] { PushWindowEvent(SDL_WINDOWEVENT_EXPOSED); }},
      {"resized", [] { PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED); }},
      {"a pointer moved", [] {
         SDL_Event e{};
         e.type = SDL_MOUSEMOTION;
         e.motion.x = 10;
         SDL_PushEvent(&e);
       }},
  };
  for (const Case& c : cases) {
    const long long before = Display::presentCount();
    c.push();
    engine_->Step();
    engine_->Step();
    const long long after = Display::presentCount();
    EXPECT_GT(after, before) << c.what;
    for (int i = 0; i < 5; ++i) engine_->Step();
    EXPECT_EQ(Display::presentCount(), after) << c.what << ", then nothing";
  }
}

TEST_F(DisplayWindowTest, APartRedrawnLeavesTheSamePictureAsAWholeFrame) {
  GameObject* canvas = GameObject::Find("Canvas");
  auto add = [&](const char* name, Vec2 pos, Color c) {
    GameObject* o = GameObject::Create(name, canvas);
    o->transform().anchoredPosition = pos;
    o->transform().sizeDelta = {200, 120};
    o->AddComponent<Image>()->color = c;
    return o;
  };
  GameObject* a = add("A", {-200, 300}, {0, 0, 1, 1});
  GameObject* b = add("B", {150, -400}, {1, 1, 0, 0.5f});
  engine_->Step();
  engine_->Step();
  // A colour, a move and a fade: three small parts of the screen change.
  a->GetComponent<Image>()->color = {0, 1, 1, 1};
  b->transform().anchoredPosition.x += 37;
  b->GetComponent<Image>()->color.a = 0.8f;
  engine_->Step();

  auto* window = static_cast<WindowRenderer*>(Display::renderer());
  SDL_Surface* shown = SDL_GetWindowSurface(window->window());
  ASSERT_NE(shown, nullptr);
  SurfaceRenderer whole(shown->w, shown->h);
  DrawList list;
  CanvasDrawer::Build(list, whole.letterbox(engine_->referenceSize()));
  whole.Render(list, Display::ClearColor());
  whole.Flush();
  int differing = 0;
  for (int y = 0; y < shown->h; ++y) {
    const auto* p = reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(shown->pixels) + y * shown->pitch);
    const auto* q = reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(whole.surface()->pixels) +
                                                           y * whole.surface()->pitch);
    for (int x = 0; x < shown->w; ++x) differing += (p[x] & 0xFFFFFF) != (q[x] & 0xFFFFFF);
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(DisplayWindowTest, MinimisedOrOutOfFocusTheGamePausesAndItsTimeStandsStill) {
  auto* spy = GameObject::Find("Canvas")->AddComponent<AppSpy>();
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  engine_->Step();  // the event arrives after this frame's clocks
  const double t0 = Time::time();
  engine_->Step(1.0);
  engine_->Step(1.0);
  EXPECT_TRUE(engine_->paused());
  EXPECT_EQ(Time::time(), t0);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  engine_->Step(0.1);  // resumed after this frame's clocks: the time resumes with the next one
  engine_->Step(0.1);
  EXPECT_FALSE(engine_->paused());
  EXPECT_NEAR(Time::time(), t0 + 0.1, 1e-6);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  engine_->Step();
  EXPECT_TRUE(engine_->paused());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  engine_->Step();
  EXPECT_FALSE(engine_->paused());
  EXPECT_EQ(spy->heard, (std::vector<std::string>{"pause", "resume", "blur", "pause", "focus", "resume"}));
}

// A phone reports the game going behind another app as app events, not as window events; the
// game pauses at the first of them (and saves there) and resumes when it is in front again.
TEST_F(DisplayWindowTest, APhonesBackgroundEventsPauseTheGameAtTheFirstOfThem) {
  auto* spy = GameObject::Find("Canvas")->AddComponent<AppSpy>();
  const auto push = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  };
  push(SDL_APP_WILLENTERBACKGROUND);
  engine_->Step();
  EXPECT_TRUE(engine_->paused());
  push(SDL_APP_DIDENTERBACKGROUND);
  engine_->Step();
  EXPECT_TRUE(engine_->paused());
  push(SDL_APP_WILLENTERFOREGROUND);
  push(SDL_APP_DIDENTERFOREGROUND);
  engine_->Step();
  EXPECT_FALSE(engine_->paused());
  EXPECT_EQ(spy->heard, (std::vector<std::string>{"pause", "resume"}));
}

// What SDL's activity reads on a phone: the layouts are portrait, and back reaches the game.
TEST_F(DisplayWindowTest, AWindowAsksForPortraitAndKeepsTheBackKey) {
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "Portrait");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), "1");
}

TEST_F(DisplayWindowTest, EscapeAndThePhonesBackKeyAreOneBackInput) {
  int backs = 0;
  const auto id = Input::back().Add([&] { ++backs; });
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    const int before = backs;
    PushKey(key);
    engine_->Step();
    engine_->Step();
    EXPECT_EQ(backs, before + 1) << SDL_GetKeyName(key);
  }
  PushKey(SDLK_a);
  engine_->Step();
  engine_->Step();
  EXPECT_EQ(backs, 2);
  Input::back().Remove(id);
}

TEST_F(DisplayWindowTest, F11TogglesFullScreen) {
  SDL_Window* w = static_cast<WindowRenderer*>(Display::renderer())->window();
  const auto full = [w] { return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP; };
  ASSERT_FALSE(full());
  PushKey(SDLK_F11);
  engine_->Step();
  EXPECT_TRUE(full());
  PushKey(SDLK_F11);
  engine_->Step();
  EXPECT_FALSE(full());
}

}  // namespace
}  // namespace vx
