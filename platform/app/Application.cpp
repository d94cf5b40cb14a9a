#include "platform/app/Application.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <optional>
#include <thread>

extern char** environ;

namespace vx {

namespace {
struct AppState {
  std::string version = VEXALOO_VERSION;
  std::filesystem::path dataPath;
  std::optional<NetworkReachability> forcedReachability;
  std::function<bool(const std::string&)> urlHandler;
  Rect safeArea{0, 0, 1080, 1920};
  int refreshRate = 60;
};
AppState& State() {
  static AppState s;
  return s;
}

// The device's own answer: reachable when an interface other than loopback is up and running
// with an address. Read at every call, as a phone's would be, so that a network that comes
// later is seen.
NetworkReachability DetectReachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
    if (!a->ifa_addr) continue;
    const int family = a->ifa_addr->sa_family;
    const unsigned flags = a->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
         !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool SpawnOpener(const std::string& url) {
  // argv, not a shell: the address can never become a command.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    Log::Warning("[Application] cannot start the link handler: {}", std::strerror(rc));
    return false;
  }
  // Reap it in the background so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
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

void Application::Quit() {
  if (auto* e = Engine::CurrentOrNull()) e->Quit();
}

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
