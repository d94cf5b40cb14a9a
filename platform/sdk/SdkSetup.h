#pragma once
// Chooses and configures the device services at start-up: our own remote configuration,
// analytics, cloud file store, game analytics, attribution, games service, and the direct
// ad-network SDK with its consent SDK, with their behaviour taken from the deployment settings
// ("sdk.*", "ads.direct"). Services asked for before anyone installed them are installed
// with the defaults on first use.
#include <filesystem>
#include <string>

namespace vx {

class LocalRemoteConfig;
class SimulatedAdConsent;
class SimulatedDirectAds;
class SimulatedGamesService;

struct SdkSetupOptions {
  /// The remote values file (--remote); empty means config/remote.json.
  std::filesystem::path remoteFile;
  /// Fetch remote values from here (--remote-url); empty falls back to the setting
  /// "remote_config.url", then to the file.
  std::string remoteUrl;
};

class SdkSetup {
 public:
  /// Installs fresh services, replacing any earlier ones. Reads the settings and the data folder
  /// (Application::persistentDataPath) as they are now, so call it after both are set.
  static void Install(const SdkSetupOptions& options = {});
  static void EnsureInstalled();
  /// Detaches and destroys the services (tests).
  static void Uninstall();

  /// The installed implementations, for scripting; null when another implementation is current.
  static LocalRemoteConfig* LocalRemote();
  static SimulatedGamesService* SimulatedGames();
  static SimulatedDirectAds* SimulatedDirect();
  static SimulatedAdConsent* SimulatedConsent();
};

}  // namespace vx
