#pragma once
// Chooses and configures the device services at start-up: our own remote configuration,
// analytics, cloud file store, game analytics, attribution, games service, the advertising
// mediation SDK, the direct ad-network SDK with its consent SDK and the audio-advert SDK, with
// their behaviour taken from the deployment settings ("sdk.*", "ads.simulated", "ads.direct",
// "ads.audio_ads"). This is the one place that makes them: the game only ever sees their
// interfaces. Services asked for before anyone installed them are installed with the defaults on
// first use. Given the game's clock, it installs the local notifications on it too.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace vx {

class LocalRemoteConfig;
class SimulatedAdConsent;
class SimulatedAudioAds;
class SimulatedDirectAds;
class SimulatedMediationAds;
class SimulatedGamesService;

struct SdkSetupOptions {
  /// The remote values file (--remote); empty means config/remote.json.
  std::filesystem::path remoteFile;
  /// Fetch remote values from here (--remote-url); empty falls back to the setting
  /// "remote_config.url", then to the file.
  std::string remoteUrl;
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
  /// The mediation SDK lives on a keep-alive object, so it is made only while an engine runs.
  static SimulatedMediationAds* SimulatedMediation();
  static SimulatedAudioAds* SimulatedAudio();
};

}  // namespace vx
