#include "platform/app/Application.h"

#include "platform/app/DeviceCalls.h"
#include "platform/app/SystemLocale.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cctype>
#include <cstring>
#include <optional>

#ifdef __EMSCRIPTEN__
// The browser's word on the network, and a link opened in a new tab of its own; the address
// is handed over as a string, never as script.
EM_JS(int, vx_browser_online, (), { return (typeof navigator === "undefined" || navigator.onLine) ? 1 : 0; });
EM_JS(int, vx_browser_open, (const char* url), {
  var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  return w === null ? 0 : 1;
});
#endif

namespace vx {

namespace {
struct AppState {
  std::string version = VEXALOO_VERSION;
  std::filesystem::path dataPath;
  std::filesystem::path statePath;
  std::optional<NetworkReachability> forcedReachability;
  std::function<bool(const std::string&)> urlHandler;
  std::function<void()> moveToBack;
  std::function<bool()> fullScreenIsOn;
  std::function<void(bool)> setFullScreen;
  std::function<void(const std::string&, const std::string&)> alertHandler;
  Rect safeArea{0, 0, 1080, 1920};
  int refreshRate = 60;
};
AppState& State() {
  static AppState s;
  return s;
}

#ifdef __EMSCRIPTEN__
NetworkReachability DetectReachability() {
  return vx_browser_online() ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool SpawnOpener(const std::string& url) {
  // "noopener" makes window.open answer null even when the tab opened; no tab at all (a
  // blocked pop-up) cannot be told apart from that, so only a thrown error counts as failure.
  vx_browser_open(url.c_str());
  return true;
}
#else
// The device's own answer, read at every call, as a phone's would be, so that a network that
// comes later is seen.
NetworkReachability DetectReachability() { return DeviceCalls::Reachability(); }

bool SpawnOpener(const std::string& url) {
  std::string error;
  if (DeviceCalls::OpenLink(url, error)) return true;
  Log::Warning("[Application] cannot start the link handler: {}", error);
  return false;
}
#endif  // __EMSCRIPTEN__
}  // namespace

std::string Application::version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }

std::string Application::platform() {
#ifdef __ANDROID__
  return "Android";
#elif defined(__EMSCRIPTEN__)
  return "Web";
#else
  return "Linux";
#endif
}

const std::filesystem::path& Application::persistentDataPath() { return State().dataPath; }
void Application::SetPersistentDataPath(std::filesystem::path path) { State().dataPath = std::move(path); }
const std::filesystem::path& Application::stateFolder() {
  return State().statePath.empty() ? State().dataPath : State().statePath;
}
void Application::SetStateFolder(std::filesystem::path path) { State().statePath = std::move(path); }

NetworkReachability Application::internetReachability() {
  const auto& forced = State().forcedReachability;
  return forced ? *forced : DetectReachability();
}
void Application::SetInternetReachability(NetworkReachability r) { State().forcedReachability = r; }
void Application::UseDeviceReachability() { State().forcedReachability.reset(); }

bool Application::IsWebAddress(std::string_view url) {
  std::string_view rest;
  auto starts = [&](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    rest = url.substr(scheme.size());
    return true;
  };
  if (!starts("https://") && !starts("http://")) return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
  for (char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool Application::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("[Application] refused to open a non-web address");
    return false;
  }
  std::string address(url);
  Log::Info("[Application] open {}", address);
  if (State().urlHandler) return State().urlHandler(address);
  return SpawnOpener(address);
}

void Application::SetUrlHandler(std::function<bool(const std::string&)> handler) {
  State().urlHandler = std::move(handler);
}

bool Application::fullScreenAvailable() { return static_cast<bool>(State().setFullScreen); }
bool Application::fullScreen() { return State().fullScreenIsOn && State().fullScreenIsOn(); }
void Application::SetFullScreen(bool on) {
  if (State().setFullScreen) State().setFullScreen(on);
}
void Application::SetFullScreenHandler(std::function<bool()> isOn, std::function<void(bool)> set) {
  State().fullScreenIsOn = std::move(isOn);
  State().setFullScreen = std::move(set);
}

void Application::ShowAlert(const std::string& title, const std::string& text) {
  if (State().alertHandler) {
    State().alertHandler(title, text);
    return;
  }
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
    Log::Warning("[Application] cannot show a message box: {}", SDL_GetError());
}

void Application::SetAlertHandler(std::function<void(const std::string&, const std::string&)> handler) {
  State().alertHandler = std::move(handler);
}

void Application::Quit() {
  if (auto* e = Engine::CurrentOrNull()) e->Quit();
}

void Application::MoveToBack() {
  if (State().moveToBack) State().moveToBack();
}

void Application::SetMoveToBackHandler(std::function<void()> handler) { State().moveToBack = std::move(handler); }

Rect Application::safeArea() {
  if (const Engine* e = Engine::CurrentOrNull()) return e->safeArea();
  return State().safeArea;
}

void Application::SetSafeArea(Rect area) {
  State().safeArea = area;
  if (Engine* e = Engine::CurrentOrNull()) {
    const Vec2 ref = e->referenceSize();
    e->SetSafeInsets({ref.y - area.y - area.height, ref.x - area.x - area.width, area.y, area.x});
  }
}
int Application::refreshRate() { return State().refreshRate; }
void Application::SetRefreshRate(int hz) { State().refreshRate = hz; }

std::vector<std::string> Application::PreferredLocales() {
#ifndef __ANDROID__
  // SDL reads LANG before LANGUAGE and never LC_ALL or LC_MESSAGES; a desktop follows the C
  // library's order.
  return SystemLocale::FromEnvironment();
#else
  std::vector<std::string> out;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return out;
  for (const SDL_Locale* l = list; l->language; ++l) {
    std::string locale = l->language;
    if (l->country) locale += std::string("_") + l->country;
    out.push_back(std::move(locale));
  }
  SDL_free(list);
  return out;
#endif
}

}  // namespace vx
