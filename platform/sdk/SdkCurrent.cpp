// The "current implementation" slots of the device-service interfaces.
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/CloudFileStore.h"
#include "platform/sdk/GameAnalytics.h"
#include "platform/sdk/GamesService.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkSetup.h"

namespace vx {

namespace {
template <class T>
T*& Slot() {
  static T* current = nullptr;
  return current;
}
template <class T>
T* CurrentOrInstall() {
  if (!Slot<T>()) SdkSetup::EnsureInstalled();
  return Slot<T>();
}
}  // namespace

RemoteConfigService* RemoteConfigService::Current() { return CurrentOrInstall<RemoteConfigService>(); }
void RemoteConfigService::SetCurrent(RemoteConfigService* s) { Slot<RemoteConfigService>() = s; }
AnalyticsService* AnalyticsService::Current() { return CurrentOrInstall<AnalyticsService>(); }
void AnalyticsService::SetCurrent(AnalyticsService* s) { Slot<AnalyticsService>() = s; }
GameAnalytics* GameAnalytics::Current() { return CurrentOrInstall<GameAnalytics>(); }
void GameAnalytics::SetCurrent(GameAnalytics* s) { Slot<GameAnalytics>() = s; }
Attribution* Attribution::Current() { return CurrentOrInstall<Attribution>(); }
void Attribution::SetCurrent(Attribution* s) { Slot<Attribution>() = s; }
GamesService* GamesService::Current() { return CurrentOrInstall<GamesService>(); }
void GamesService::SetCurrent(GamesService* s) { Slot<GamesService>() = s; }
CloudFileStore* CloudFileStore::Current() { return CurrentOrInstall<CloudFileStore>(); }
void CloudFileStore::SetCurrent(CloudFileStore* s) { Slot<CloudFileStore>() = s; }

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "Unknown";
}

}  // namespace vx
