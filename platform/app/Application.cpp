#include "platform/app/Application.h"

#include "platform/app/DeviceCalls.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <cctype>
#include <optional>

namespace vx {

namespace {
struct AppState {
  std::string version = VEXALOO_VERSION;
  std::filesystem::path dataPath;
  std::optional<NetworkReachability> forcedReachability;
  std::function<bool(const std::string&)> urlHandler;
  std::function<void()> moveToBack;
  Rect safeArea{0, 0, 1080, 1920};
  int refreshRate = 60;
};
AppState& State() {
  static AppState s;
  return s;
}

}  // namespace

std::string Application::version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }

std::string Application::platform() {
#ifdef __ANDROID__
  return "Android";
#else
  return "Linux";
#endif
}

const std::filesystem::path& Application::persistentDataPath() { return State().dataPath; }
void Application::SetPersistentDataPath(std::filesystem::path path) { State().dataPath = std::move(path); }

NetworkReachability Application::internetReachability() {
  const auto& forced = State().forcedReachability;
  return forced ? *forced : DeviceCalls::Reachability();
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
  std::string error;
  if (DeviceCalls::OpenLink(address, error)) return true;
  Log::Warning("[Application] cannot start the link handler: {}", error);
  return false;
}

void Application::SetUrlHandler(std::function<bool(const std::string&)> handler) {
  State().urlHandler = std::move(handler);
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
}

}  // namespace vx
