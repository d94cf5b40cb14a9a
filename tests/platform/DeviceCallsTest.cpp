// The calls a phone's API level may lack. This file runs twice: in the platform tests, and in
// test_api21, where platform/app/DeviceCalls.cpp is built as for Android 5 (VX_API_LEVEL 21, no
// getifaddrs, no posix_spawnp; the build fails if it names either).
#include "platform/app/DeviceCalls.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace vx {
namespace {

/// What getifaddrs says of IPv4: an interface other than loopback up and running with an address.
bool Ipv4InterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
    up = a->ifa_addr && a->ifa_addr->sa_family == AF_INET && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
         !(a->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

TEST(DeviceCalls, TheInterfaceListSeesTheNetworkGetifaddrsSees) {
  const NetworkReachability expected =
      Ipv4InterfaceUp() ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
  EXPECT_EQ(DeviceCalls::ReachabilityFromInterfaceList(), expected);
#if !VX_HAS_GETIFADDRS
  // Built as an old phone: the interface list is the answer.
  EXPECT_EQ(DeviceCalls::Reachability(), expected);
#endif
}

TEST(DeviceCalls, AnOldPhoneOpensLinksWithoutSpawning) {
#if defined(VX_API_LEVEL)
  EXPECT_FALSE(VX_SPAWNS_LINK_OPENER);
  EXPECT_FALSE(VX_HAS_GETIFADDRS);
  EXPECT_FALSE(VX_HAS_POSIX_SPAWN);
#else
  EXPECT_TRUE(VX_SPAWNS_LINK_OPENER);
#endif
}

}  // namespace
}  // namespace vx
