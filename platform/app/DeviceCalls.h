#pragma once
// The C library calls whose presence depends on the platform, each with a stand-in where it is
// missing. On Android a call exists only from an API level on, and the game's oldest (minSdk 21)
// has neither `getifaddrs` (24) nor `posix_spawnp` (28): the network is then read from the
// interface list of SIOCGIFCONF, and links go to SDL_OpenURL, which on a phone starts the
// browser's intent. A desktop build defines VX_API_LEVEL to build as a phone of that level would
// (the tests do, at 21). Nothing here logs or throws: failures come back as values.
#include "platform/app/Application.h"

#include <string>

#if defined(__ANDROID__)
#define VX_API_LEVEL __ANDROID_API__
#endif
#if defined(VX_API_LEVEL)
#define VX_HAS_GETIFADDRS (VX_API_LEVEL >= 24)
#define VX_HAS_POSIX_SPAWN (VX_API_LEVEL >= 28)
// A phone opens links through its browser's intent at any level; only a desktop spawns xdg-open.
#define VX_SPAWNS_LINK_OPENER 0
#else
#define VX_HAS_GETIFADDRS 1
#define VX_HAS_POSIX_SPAWN 1
#define VX_SPAWNS_LINK_OPENER 1
#endif

namespace vx {

class DeviceCalls {
 public:
  /// Reachable while an interface other than loopback is up and running with an address:
  /// through getifaddrs where it exists, else through the interface list.
  static NetworkReachability Reachability();
  /// The same answer from SIOCGIFCONF alone (IPv4 addresses only), on every Linux and Android.
  static NetworkReachability ReachabilityFromInterfaceList();
  /// Opens `url` with the platform's link handler, never through a shell: xdg-open spawned on
  /// the desktop, SDL_OpenURL on a phone. False with `error` set when it failed.
  static bool OpenLink(const std::string& url, std::string& error);
};

}  // namespace vx
