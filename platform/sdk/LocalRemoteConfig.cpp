#include "platform/sdk/LocalRemoteConfig.h"

#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/RemoteValues.h"
#include "platform/storage/AssetReader.h"
#include "platform/time/Time.h"

namespace vx {

LocalRemoteConfig::LocalRemoteConfig(LocalRemoteConfigOptions options) : options_(std::move(options)) {}

void LocalRemoteConfig::Later(double seconds, std::function<void()> fn) {
  SdkTimer::After(seconds, std::move(fn), life_.Weak());
}

void LocalRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  if (!options_.dependencyCheckAnswers) return;
  Later(options_.callLatency, [this, done = std::move(done)] {
    if (done) done(options_.dependencyStatus);
  });
}

std::optional<std::string> LocalRemoteConfig::ValueText(const nlohmann::ordered_json& value) {
  return RemoteValues::ValueText(value);
}

void LocalRemoteConfig::SetDefaults(const nlohmann::ordered_json& defaults,
                                    std::function<void(const SdkTask<bool>&)> done) {
  if (defaults.is_object()) {
    for (const auto& [key, value] : defaults.items()) {
      if (auto text = ValueText(value)) defaults_[key] = *text;
    }
  }
  Later(options_.callLatency, [done = std::move(done)] {
    if (done) done(SdkTask<bool>{false, {}, true});
  });
}

void LocalRemoteConfig::SetConfigSettings(ConfigSettings settings,
                                          std::function<void(const SdkTask<bool>&)> done) {
  settings_ = settings;
  Later(options_.callLatency, [done = std::move(done)] {
    if (done) done(SdkTask<bool>{false, {}, true});
  });
}

void LocalRemoteConfig::FetchAndActivate(std::function<void(const SdkTask<bool>&)> done) {
  Fetch([this, done = std::move(done)](const SdkTask<bool>& fetched) {
    SdkTask<bool> answer = fetched;
    if (!answer.faulted) answer.result = Activate();
    if (done) done(answer);
  });
}

void LocalRemoteConfig::Fetch(std::function<void(const SdkTask<bool>&)> done) {
  const double now = Time::realtimeSinceStartup();
  const double interval = static_cast<double>(settings_.minimumFetchIntervalInMilliseconds) / 1000.0;
  if (lastFetchAt_ && now - *lastFetchAt_ < interval) {
    // Within the minimum interval the last fetched values stand in for a new fetch.
    Log::Debug("[RemoteConfigService] fetch throttled; {:.1f} s since the last one", now - *lastFetchAt_);
    Later(options_.callLatency, [done = std::move(done)] {
      if (done) done(SdkTask<bool>{false, {}, true});
    });
    return;
  }
  FetchFromSource(std::move(done));
}

SdkTask<LocalRemoteConfig::Values> LocalRemoteConfig::ParseValues(const std::string& text,
                                                                   const std::string& origin) {
  SdkTask<Values> answer;
  std::string error;
  auto values = RemoteValues::Parse(text, &error);
  if (!values) {
    answer.faulted = true;
    answer.error = origin + " is not a JSON object" + (error.empty() ? "" : ": " + error);
    return answer;
  }
  answer.result = std::move(*values);
  return answer;
}

void LocalRemoteConfig::FetchFromSource(std::function<void(const SdkTask<bool>&)> done) {
  ++sourceFetches_;
  if (options_.failFetch) {
    Later(options_.fetchLatency, [this, done = std::move(done)] {
      FetchCompleted(SdkTask<Values>{true, "the server did not answer", {}}, done);
    });
    return;
  }
  if (!options_.url.empty()) {
    HttpRequest request;
    request.url = options_.url;
    request.timeout = std::chrono::milliseconds(settings_.fetchTimeoutInMilliseconds);
    request.headers = {"Accept: application/json"};
    request.followRedirects = true;
    request.maxBodyBytes = RemoteValues::MaxBytes;
    const std::string origin = options_.url;
    HttpClient::Instance().Send(
        std::move(request),
        [this, done = std::move(done), origin](const HttpResponse& response) {
          if (!response.ok()) {
            FetchCompleted(SdkTask<Values>{true, origin + ": " + response.error, {}}, done);
            return;
          }
          FetchCompleted(ParseValues(response.body, origin), done);
        },
        life_.Token());
    return;
  }
  Later(options_.fetchLatency, [this, done = std::move(done)] {
    const std::string origin = options_.file.string();
    std::string error;
    auto text = AssetReader::Read(options_.file, RemoteValues::MaxBytes, &error);
    if (!text) {
      FetchCompleted(SdkTask<Values>{true, "cannot read " + origin + ": " + error, {}}, done);
      return;
    }
    FetchCompleted(ParseValues(*text, origin), done);
  });
}

void LocalRemoteConfig::FetchCompleted(SdkTask<Values> answer,
                                       const std::function<void(const SdkTask<bool>&)>& done) {
  if (answer.faulted) {
    Log::Warning("[RemoteConfigService] fetch failed: {}", answer.error);
    if (done) done(SdkTask<bool>{true, answer.error, false});
    return;
  }
  Log::Info("[RemoteConfigService] fetched {} values", answer.result.size());
  fetched_ = std::move(answer.result);
  lastFetchAt_ = Time::realtimeSinceStartup();
  if (done) done(SdkTask<bool>{false, {}, true});
}

bool LocalRemoteConfig::Activate() {
  if (!fetched_) return false;
  const bool changed = *fetched_ != active_;
  active_ = *fetched_;
  return changed;
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
  const auto def = defaults_.find(key);
  std::optional<std::string> fallback;
  if (def != defaults_.end()) fallback = def->second;
  if (auto it = active_.find(key); it != active_.end()) {
    return ConfigValue(key, it->second, ConfigSource::Remote, fallback);
  }
  if (fallback) return ConfigValue(key, *fallback, ConfigSource::Default);
  return ConfigValue(key, {}, ConfigSource::Static);
}

}  // namespace vx
