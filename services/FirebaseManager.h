#pragma once
// The game's wrapper over the remote-configuration service (which also carries analytics events
// and the cloud file store): starts it, registers the defaults, fetches and activates the remote
// values, and counts as initialised once that is done or 5 seconds after Initialize, whichever
// comes first.
#include "core/Singleton.h"
#include "platform/sdk/ConfigValue.h"
#include "services/CountryPack.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

class CloudFileStore;
class RemoteConfigService;

class FirebaseManager : public Singleton<FirebaseManager> {
 public:
  /// The shape of the "country_pack" value: the coin price of each flag pack.
  using CountryPack = vx::CountryPack;

  static constexpr float TimeoutSeconds = 5.0f;
  static constexpr std::int64_t FetchTimeoutMs = 10000;
  static constexpr std::int64_t MinimumFetchIntervalMs = 1000;

  /// Arms the timeout and starts the dependency check; its continuation calls InitializeConfig.
  void Initialize();
  /// Registers defaults and settings and fetches; returns at its first wait. Each call with a
  /// network is a round of its own, pending until it ends or 5 seconds pass.
  void InitializeConfig();
  /// Asks the service for a fresh fetch without waiting for it; the values become active at the
  /// next activation (the loading scene's read-out step starts one).
  void FetchAsync() const;
  /// The service's value; a key the service knows nothing of reads as its registered default.
  ConfigValue GetConfig(const std::string& key) const;
  /// The named member of the "country_pack" JSON, or 0 (with a log line) when it cannot be read.
  int GetCountryPackValue(const std::string& countryKey) const;
  /// An analytics event without parameters.
  void LogEvent(const std::string& name) const;

  bool Initialized() const { return initialized_; }
  /// A configuration round is under way (registering the defaults, fetching) and younger than
  /// its timeout: what the service answers may still change.
  bool ConfigPending() const { return configPending_; }
  /// The service accepted the defaults.
  bool DefaultsRegistered() const { return defaultsRegistered_; }
  bool IsStorageInitialized() const { return storageInitialized_; }
  bool IsStorageReadyToUse() const { return storageReadyToUse_; }
  void SetIsStorageReadyToUse(bool value) { storageReadyToUse_ = value; }
  /// The cloud file store, once the dependency check succeeded; null before.
  CloudFileStore* Storage() const { return storage_; }

  /// The 21 registered defaults, in registration order.
  static nlohmann::ordered_json DefaultValues();
  /// The default "country_pack" text, one member per line.
  static std::string DefaultCountryPackJson();

 private:
  /// `round` 0: no network.
  Routine InitializeConfigRoutine(int round);
  void EndRound(int round);
  void OnTimeout();

  bool initialized_ = false;
  bool storageInitialized_ = false;
  bool storageReadyToUse_ = false;
  bool initializeCalled_ = false;
  bool configPending_ = false;
  bool defaultsRegistered_ = false;
  int configRound_ = 0;
  bool app_ = false;  ///< the service's default application object was obtained
  RemoteConfigService* remoteConfig_ = nullptr;
  CloudFileStore* storage_ = nullptr;
};

}  // namespace vx
