#pragma once
// The remote-configuration service as the game sees it: a dependency check, defaults, fetch
// settings, fetch and activate, and values by key. Every asynchronous answer arrives on the main
// thread during a later frame.
#include "platform/sdk/ConfigValue.h"
#include "platform/sdk/SdkTask.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace vx {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
const char* ToString(DependencyStatus status);

struct ConfigSettings {
  std::int64_t fetchTimeoutInMilliseconds = 60000;
  /// A fetch within this long after the last successful one answers from the cache.
  std::int64_t minimumFetchIntervalInMilliseconds = 12 * 3600 * 1000;
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;

  /// The service chosen at start-up (installed on first use when nothing chose one).
  static RemoteConfigService* Current();
  static void SetCurrent(RemoteConfigService* service);

  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  /// Registers defaults: an object of key -> string, boolean or number.
  virtual void SetDefaults(const nlohmann::ordered_json& defaults, std::function<void(const SdkTask<bool>&)> done) = 0;
  virtual void SetConfigSettings(ConfigSettings settings, std::function<void(const SdkTask<bool>&)> done) = 0;
  /// Fetches and activates; the result tells whether the active values changed.
  virtual void FetchAndActivate(std::function<void(const SdkTask<bool>&)> done) = 0;
  /// Fetches without activating: the values become active at the next activation.
  virtual void Fetch(std::function<void(const SdkTask<bool>&)> done) = 0;
  virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace vx
