#pragma once
// Chooses and configures the device services at start-up, the one place they are installed:
// our own remote configuration, analytics, cloud file store, game analytics, attribution, games
// service, the mediation and audio-advert SDKs, the direct ad-network SDK with its consent SDK
// and the local notifications, with their behaviour taken from the deployment settings
// ("sdk.*", "ads.*"). Services asked for before anyone installed them are installed with the
// defaults on first use. The game reaches them only through their interfaces.
#include <cstdint>
#include <filesystem>
#include <functional>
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
  /// Install the simulated mediation SDK (it needs a running engine); tests that script their
  /// own say no.
  bool mediation = true;
  /// The game's wall clock in Unix seconds: with it, the local notifications are installed at
  /// once and reckon fire times on it; without, they are made on first use on the system clock.
  std::function<std::int64_t()> now;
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
