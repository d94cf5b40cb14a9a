#include "platform/sdk/SdkSetup.h"

#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/log/Log.h"
#include "platform/sdk/EventLogAnalytics.h"
#include "platform/sdk/EventLogAttribution.h"
#include "platform/sdk/EventLogGameAnalytics.h"
#include "platform/sdk/LocalCloudFileStore.h"
#include "platform/sdk/LocalRemoteConfig.h"
#include "platform/sdk/SimulatedGamesService.h"
#include "platform/sdk/ads/CanvasAdOverlay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/sdk/ads/SimulatedAdConsent.h"
#include "platform/sdk/ads/SimulatedAudioAds.h"
#include "platform/sdk/ads/SimulatedDirectAds.h"
#include "platform/sdk/ads/SimulatedMediationAds.h"
#include "platform/sdk/notifications/ScheduledNotifications.h"

#include <algorithm>
#include <memory>

namespace vx {

namespace {

struct Installed {
  std::unique_ptr<LocalRemoteConfig> remote;
  std::unique_ptr<EventLogAnalytics> analytics;
  std::unique_ptr<EventLogGameAnalytics> gameAnalytics;
  std::unique_ptr<EventLogAttribution> attribution;
  std::unique_ptr<SimulatedGamesService> games;
  std::unique_ptr<LocalCloudFileStore> cloud;
  std::unique_ptr<SimulatedDirectAds> directAds;
  std::unique_ptr<SimulatedAdConsent> adConsent;
  std::unique_ptr<SimulatedAudioAds> audioAds;
  Handle<SimulatedMediationAds> mediation;
  Handle<ScheduledNotifications> notifications;
  bool done = false;
  bool installing = false;
};
Installed& State() {
  static Installed s;
  return s;
}

double Seconds(const Settings& s, const std::string& path, double fallbackMs) {
  return s.GetNumber(path, fallbackMs) / 1000.0;
}

}  // namespace

void SdkSetup::Install(const SdkSetupOptions& options) {
  auto& st = State();
  st.installing = true;
  Uninstall();
  const auto& s = Settings::Instance();

  LocalRemoteConfigOptions rc;
  rc.file = options.remoteFile.empty() ? std::filesystem::path(VEXALOO_CONFIG_DIR) / "remote.json" : options.remoteFile;
  rc.url = !options.remoteUrl.empty() ? options.remoteUrl : s.GetString("remote_config.url");
  rc.dependencyStatus = static_cast<DependencyStatus>(
      std::clamp(static_cast<int>(s.GetNumber("sdk.remote_config.dependency_status", 0)), 0,
                 static_cast<int>(DependencyStatus::UnavailableOther)));
  rc.callLatency = Seconds(s, "sdk.remote_config.call_latency_ms", 50);
  rc.fetchLatency = Seconds(s, "sdk.remote_config.fetch_latency_ms", 300);
  rc.failFetch = s.GetBool("sdk.remote_config.fetch_fails", false);
  if (rc.url.empty()) {
    Log::Info("[SdkSetup] remote values from {}", rc.file.string());
  } else if (!Application::IsWebAddress(rc.url)) {
    Log::Warning("[SdkSetup] remote address is not an http(s) address; remote values from {}", rc.file.string());
    rc.url.clear();
  } else {
    Log::Info("[SdkSetup] remote values from {}", rc.url);
  }
  st.remote = std::make_unique<LocalRemoteConfig>(std::move(rc));
  RemoteConfigService::SetCurrent(st.remote.get());

  st.analytics = std::make_unique<EventLogAnalytics>();
  AnalyticsService::SetCurrent(st.analytics.get());
  st.gameAnalytics = std::make_unique<EventLogGameAnalytics>();
  GameAnalytics::SetCurrent(st.gameAnalytics.get());
  st.attribution = std::make_unique<EventLogAttribution>();
  Attribution::SetCurrent(st.attribution.get());
  st.cloud = std::make_unique<LocalCloudFileStore>(CloudFileStoreOptions::FromSettings(s));
  CloudFileStore::SetCurrent(st.cloud.get());

  SimulatedGamesOptions gs;
  const auto& data = Application::persistentDataPath();
  if (!data.empty()) gs.file = data / "games_service.json";
  gs.leaderboardId = s.GetString("games_service.leaderboard_id");
  gs.players = static_cast<int>(s.GetNumber("sdk.games_service.players", gs.players));
  gs.seed = static_cast<std::uint64_t>(std::max(0.0, s.GetNumber("sdk.games_service.seed", 0)));
  gs.window = static_cast<int>(s.GetNumber("sdk.games_service.window", gs.window));
  gs.playerName = s.GetString("sdk.games_service.player_name");
  gs.signInSucceeds = s.GetBool("sdk.games_service.sign_in_succeeds", true);
  gs.reportSucceeds = s.GetBool("sdk.games_service.report_succeeds", true);
  gs.signInLatency = Seconds(s, "sdk.games_service.sign_in_latency_ms", 1200);
  gs.scoresLatency = Seconds(s, "sdk.games_service.load_scores_latency_ms", 500);
  gs.usersLatency = Seconds(s, "sdk.games_service.load_users_latency_ms", 300);
  gs.reportLatency = Seconds(s, "sdk.games_service.report_score_latency_ms", 400);
  st.games = std::make_unique<SimulatedGamesService>(std::move(gs));
  GamesService::SetCurrent(st.games.get());

  auto direct = SimulatedDirectAdConfig::FromSettings(s);
  st.adConsent = std::make_unique<SimulatedAdConsent>(direct.consent);
  AdConsent::SetCurrent(st.adConsent.get());
  st.directAds = std::make_unique<SimulatedDirectAds>(std::move(direct));
  st.directAds->SetOverlay(std::make_unique<CanvasAdOverlay>());
  DirectAds::SetCurrent(st.directAds.get());

  st.audioAds = std::make_unique<SimulatedAudioAds>(s.GetBool("ads.audio_ads.initialized", true));
  AudioAds::SetCurrent(st.audioAds.get());
  if (Engine::CurrentOrNull()) {
    SimulatedMediationAds* mediation = SimulatedMediationAds::Create(SimulatedAdConfig::FromSettings(s));
    mediation->SetOverlay(std::make_unique<CanvasAdOverlay>());
    st.mediation = mediation;
    if (options.now) {
      auto* notifications = ScheduledNotifications::Create(Application::persistentDataPath() /
                                                           std::string(ScheduledNotifications::FileName));
      notifications->now = options.now;
      LocalNotifications::SetCurrent(notifications);
      st.notifications = notifications;
    }
  }

  st.done = true;
  st.installing = false;
}

void SdkSetup::EnsureInstalled() {
  auto& st = State();
  if (!st.done && !st.installing) Install();
}

void SdkSetup::Uninstall() {
  auto& st = State();
  RemoteConfigService::SetCurrent(nullptr);
  AnalyticsService::SetCurrent(nullptr);
  GameAnalytics::SetCurrent(nullptr);
  Attribution::SetCurrent(nullptr);
  GamesService::SetCurrent(nullptr);
  CloudFileStore::SetCurrent(nullptr);
  DirectAds::SetCurrent(nullptr);
  AdConsent::SetCurrent(nullptr);
  AudioAds::SetCurrent(nullptr);
  if (SimulatedMediationAds* mediation = st.mediation.Get()) {
    MediationAds::SetCurrent(nullptr);
    GameObject::Destroy(mediation->gameObject());
  }
  st.mediation.Reset();
  if (ScheduledNotifications* n = st.notifications.Get()) {
    LocalNotifications::SetCurrent(nullptr);
    GameObject::Destroy(n->gameObject());
  }
  st.notifications.Reset();
  st.audioAds.reset();
  st.directAds.reset();
  st.adConsent.reset();
  st.cloud.reset();
  st.remote.reset();
  st.analytics.reset();
  st.gameAnalytics.reset();
  st.attribution.reset();
  st.games.reset();
  st.done = false;
}

LocalRemoteConfig* SdkSetup::LocalRemote() {
  auto& st = State();
  return st.remote && RemoteConfigService::Current() == st.remote.get() ? st.remote.get() : nullptr;
}

SimulatedGamesService* SdkSetup::SimulatedGames() {
  auto& st = State();
  return st.games && GamesService::Current() == st.games.get() ? st.games.get() : nullptr;
}

SimulatedDirectAds* SdkSetup::SimulatedDirect() {
  auto& st = State();
  return st.directAds && DirectAds::Current() == st.directAds.get() ? st.directAds.get() : nullptr;
}

SimulatedAdConsent* SdkSetup::SimulatedConsent() {
  auto& st = State();
  return st.adConsent && AdConsent::Current() == st.adConsent.get() ? st.adConsent.get() : nullptr;
}

SimulatedMediationAds* SdkSetup::SimulatedMediation() {
  SimulatedMediationAds* mediation = State().mediation.Get();
  return mediation && MediationAds::Current() == mediation ? mediation : nullptr;
}

SimulatedAudioAds* SdkSetup::SimulatedAudio() {
  auto& st = State();
  return st.audioAds && AudioAds::Current() == st.audioAds.get() ? st.audioAds.get() : nullptr;
}

}  // namespace vx
