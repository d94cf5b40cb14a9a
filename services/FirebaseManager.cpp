#include "services/FirebaseManager.h"

#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/CloudFileStore.h"
#include "platform/sdk/RemoteConfigService.h"
#include "services/RemoteConfig.h"

#include <memory>

namespace vx {

std::string FirebaseManager::DefaultCountryPackJson() {
  std::string text = "{\n";
  for (std::size_t i = 0; i < CountryPack::Fields.size(); ++i) {
    text += "  \"" + std::string(CountryPack::Fields[i]) + "\":" + std::to_string(2000 + 500 * i);
    text += i + 1 < CountryPack::Fields.size() ? ",\n" : "\n";
  }
  return text + "}";
}

nlohmann::ordered_json FirebaseManager::DefaultValues() {
  nlohmann::ordered_json d = nlohmann::ordered_json::object();
  d[RemoteKey::Version] = Application::version();
  d[RemoteKey::ForceUpdate] = false;
  d[RemoteKey::Leaderboard] = false;
  d[RemoteKey::LeaderboardAnimation] = false;
  d[RemoteKey::DailyHint] = false;
  d[RemoteKey::IntGraceLevel] = 2;
  d[RemoteKey::Levels] = "no_region";
  d[RemoteKey::IntFailInterval] = 0;
  d[RemoteKey::ExploreUnlockLevel] = 50;
  d[RemoteKey::FlagpackMode] = "iap";
  d[RemoteKey::CoinLevelComplete] = 10;
  d[RemoteKey::CrossPromotion] = "";
  d[RemoteKey::CrossPromotionVersion] = 0;
  d[RemoteKey::CrossPromotionFile] = "";
  d[RemoteKey::CrossPromotionLink] = "";
  d[RemoteKey::IsOdeeoActive] = false;
  d[RemoteKey::AppOpen] = 0;
  d[RemoteKey::IsPlaygapEnabled] = false;
  d[RemoteKey::AllowOfflinePlay] = false;
  d[RemoteKey::PlaygapRewardAmount] = 0;
  d[RemoteKey::CountryPack] = DefaultCountryPackJson();
  return d;
}

void FirebaseManager::Initialize() {
  if (initializeCalled_) {
    Log::Warning("[CONFIG] FirebaseManager.Initialize called again; ignored");
    return;
  }
  initializeCalled_ = true;
  // Armed before the check, so that a check that never answers cannot hold the start for ever.
  Invoke("OnTimeout", TimeoutSeconds, [this] { OnTimeout(); });
  Handle<FirebaseManager> self(this);
  RemoteConfigService::Current()->CheckAndFixDependencies([self](DependencyStatus status) {
    FirebaseManager* me = self.Get();
    if (!me) return;
    if (status != DependencyStatus::Available) {
      Log::Error("Could not resolve all Firebase dependencies: {}", ToString(status));
    } else {
      me->app_ = true;
      me->storage_ = CloudFileStore::Current();
      me->storageInitialized_ = true;
    }
    me->InitializeConfig();
  });
}

void FirebaseManager::OnTimeout() { initialized_ = true; }

void FirebaseManager::InitializeConfig() {
  // With a network this is a round of its own, pending from this moment (also when a start that
  // began offline calls it late): the values are worth waiting for until it ends or times out.
  int round = 0;
  if (Application::internetReachability() != NetworkReachability::NotReachable) {
    round = ++configRound_;
    configPending_ = true;
    Invoke("EndConfigRound", TimeoutSeconds, [this, round] { EndRound(round); });
  }
  StartRoutine(InitializeConfigRoutine(round));
}

void FirebaseManager::EndRound(int round) {
  if (configRound_ == round) configPending_ = false;
}

namespace {

// A callback's answer, awaited by a routine.
struct Pending {
  bool done = false;
  SdkTask<bool> task;
};

}  // namespace

Routine FirebaseManager::InitializeConfigRoutine(int round) {
  if (round == 0) {
    RemoteConfig::Update([](RemoteSnapshot& v) {
      v.Version = Application::version();
      v.Leaderboard = false;
      v.LeaderboardAnimation = false;
      v.ForceUpdate = false;
      v.DailyHint = false;
    });
    co_return;
  }
  remoteConfig_ = RemoteConfigService::Current();
  RemoteConfigService* service = remoteConfig_;

  auto step = std::make_shared<Pending>();
  auto answer = [step](const SdkTask<bool>& t) {
    step->task = t;
    step->done = true;
  };
  auto done = [step] { return step->done; };

  service->SetDefaults(DefaultValues(), answer);
  co_await WaitUntil(done);
  if (step->task.faulted) {
    EndRound(round);
    co_return;
  }
  defaultsRegistered_ = true;

  *step = {};
  ConfigSettings settings;
  settings.fetchTimeoutInMilliseconds = FetchTimeoutMs;
  settings.minimumFetchIntervalInMilliseconds = MinimumFetchIntervalMs;
  service->SetConfigSettings(settings, answer);
  co_await WaitUntil(done);
  if (step->task.faulted) {
    EndRound(round);
    co_return;
  }

  *step = {};
  service->FetchAndActivate(answer);
  co_await WaitUntil(done);
  EndRound(round);
  if (step->task.faulted) co_return;

  initialized_ = true;
  CancelInvoke("OnTimeout");
}

void FirebaseManager::FetchAsync() const {
  RemoteConfigService* service = remoteConfig_ ? remoteConfig_ : RemoteConfigService::Current();
  service->Fetch(nullptr);
}

ConfigValue FirebaseManager::GetConfig(const std::string& key) const {
  RemoteConfigService* service = remoteConfig_ ? remoteConfig_ : RemoteConfigService::Current();
  ConfigValue value = service->GetValue(key);
  if (value.source() != ConfigSource::Static) return value;
  // The service has neither a remote value nor a default (the defaults are not registered yet, or
  // could not be): the registered default is still the answer, never the empty value.
  const auto defaults = DefaultValues();
  auto it = defaults.find(key);
  if (it == defaults.end()) return value;
  std::string text = it->is_string()    ? it->get<std::string>()
                     : it->is_boolean() ? std::string(it->get<bool>() ? "true" : "false")
                                        : it->dump();
  return ConfigValue(key, std::move(text), ConfigSource::Default);
}

int FirebaseManager::GetCountryPackValue(const std::string& countryKey) const {
  const std::string raw = GetConfig(RemoteKey::CountryPack).StringValue();
  Log::Info("Raw country_pack JSON: {}", raw);
  return CountryPack::Value(raw, countryKey);
}

void FirebaseManager::LogEvent(const std::string& name) const { AnalyticsService::Current()->LogEvent(name); }

}  // namespace vx
