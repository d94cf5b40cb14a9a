#pragma once
// Our remote-configuration service: the values a server would send come from a JSON file of
// key -> value (config/remote.json, or --remote FILE) or over HTTP from an address that answers
// the same JSON (--remote-url, or the setting remote_config.url). Object and array values are
// handed out as their JSON text, as a server sends JSON parameters.
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkTimer.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vx {

struct LocalRemoteConfigOptions {
  std::filesystem::path file;
  /// When set, values are fetched from here instead of the file.
  std::string url;
  /// Answer of the dependency check.
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  /// The dependency check answers at all (a platform that hangs in it does not).
  bool dependencyCheckAnswers = true;
  /// Latency of the quick calls (dependency check, defaults, settings), seconds.
  double callLatency = 0.05;
  /// Latency of a fetch from the file, seconds (an HTTP fetch takes what the network takes).
  double fetchLatency = 0.3;
  /// Every fetch fails, as with a server that is down.
  bool failFetch = false;
};

class LocalRemoteConfig final : public RemoteConfigService {
 public:
  explicit LocalRemoteConfig(LocalRemoteConfigOptions options = {});

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetDefaults(const nlohmann::ordered_json& defaults, std::function<void(const SdkTask<bool>&)> done) override;
  void SetConfigSettings(ConfigSettings settings, std::function<void(const SdkTask<bool>&)> done) override;
  void FetchAndActivate(std::function<void(const SdkTask<bool>&)> done) override;
  void Fetch(std::function<void(const SdkTask<bool>&)> done) override;
  ConfigValue GetValue(const std::string& key) const override;

  // ---- Scripting (tests, settings) ----
  LocalRemoteConfigOptions& options() { return options_; }
  const ConfigSettings& settings() const { return settings_; }
  /// Fetches that went to the file or the network (throttled ones are not counted).
  int sourceFetches() const { return sourceFetches_; }
  /// Makes the fetched values active; true when they changed anything.
  bool Activate();

  /// The text a value of the remote JSON is handed out as; nothing for null.
  static std::optional<std::string> ValueText(const nlohmann::ordered_json& value);

 private:
  using Values = std::map<std::string, std::string>;
  void Later(double seconds, std::function<void()> fn);
  void FetchFromSource(std::function<void(const SdkTask<bool>&)> done);
  void FetchCompleted(SdkTask<Values> answer, const std::function<void(const SdkTask<bool>&)>& done);
  static SdkTask<Values> ParseValues(const std::string& text, const std::string& origin);

  LocalRemoteConfigOptions options_;
  ConfigSettings settings_;
  std::map<std::string, std::string> defaults_;
  Values active_;
  std::optional<Values> fetched_;
  std::optional<double> lastFetchAt_;
  int sourceFetches_ = 0;
  SdkLife life_;
};

}  // namespace vx
