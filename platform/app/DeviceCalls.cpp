#include "platform/app/DeviceCalls.h"

// A browser has neither interfaces nor programs to start: Application asks it directly.
#ifndef __EMSCRIPTEN__

#include <SDL_error.h>
#include <SDL_misc.h>

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#if VX_HAS_GETIFADDRS
#include <ifaddrs.h>
#endif
#if VX_SPAWNS_LINK_OPENER
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;
#endif

#include <vector>

// A build for a platform without them must not reach them by accident.
#if !VX_HAS_GETIFADDRS
#pragma GCC poison getifaddrs freeifaddrs
#endif
#if !VX_HAS_POSIX_SPAWN
#pragma GCC poison posix_spawn posix_spawnp
#endif

namespace vx {

NetworkReachability DeviceCalls::ReachabilityFromInterfaceList() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return NetworkReachability::NotReachable;
  // Room for far more interfaces than a phone has; a fuller list is cut, not overrun.
  std::vector<ifreq> entries(64);
  ifconf conf{};
  conf.ifc_len = static_cast<int>(entries.size() * sizeof(ifreq));
  conf.ifc_req = entries.data();
  bool up = false;
  if (::ioctl(fd, SIOCGIFCONF, &conf) == 0) {
    const std::size_t count = static_cast<std::size_t>(conf.ifc_len) / sizeof(ifreq);
    for (std::size_t i = 0; i < count && i < entries.size() && !up; ++i) {
      ifreq flags = entries[i];
      if (::ioctl(fd, SIOCGIFFLAGS, &flags) != 0) continue;
      const unsigned f = static_cast<unsigned short>(flags.ifr_flags);
      up = (f & IFF_UP) && (f & IFF_RUNNING) && !(f & IFF_LOOPBACK);
    }
  }
  ::close(fd);
  return up ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

NetworkReachability DeviceCalls::Reachability() {
#if VX_HAS_GETIFADDRS
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return ReachabilityFromInterfaceList();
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
#else
  return ReachabilityFromInterfaceList();
#endif
}

bool DeviceCalls::OpenLink(const std::string& url, std::string& error) {
#if VX_SPAWNS_LINK_OPENER
  // argv, not a shell: the address can never become a command.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    error = std::strerror(rc);
    return false;
  }
  // Reap it in the background so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
#else
  if (SDL_OpenURL(url.c_str()) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
#endif
}

}  // namespace vx

#endif  // __EMSCRIPTEN__
