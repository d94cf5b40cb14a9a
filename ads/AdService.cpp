#include "ads/AdService.h"

#include "core/GameContext.h"

#include "ads/AdRetryBackoff.h"
#include "ads/DirectAdsManager.h"
#include "ads/PrivacyConsent.h"
#include "core/PrefKeys.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "services/AnalyticsEvents.h"
#include "services/RemoteConfig.h"
#include "platform/sdk/ads/AudioAds.h"
#include "platform/sdk/ads/CanvasAdOverlay.h"
#include "platform/sdk/ads/MediationAds.h"
#include "platform/sdk/ads/SimulatedAudioAds.h"
#include "platform/sdk/ads/SimulatedMediationAds.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cctype>

namespace vx {

namespace {

constexpr int kPreloadEveryFrames = 60;

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

namespace {
/// The context's ad service, registered by its creation step.
struct AdServiceSlot {
  AdService* instance = nullptr;
};
AdService*& RegisteredService() { return GameContext::Current().slots.Get<AdServiceSlot>().instance; }
}  // namespace

AdService* AdService::Instance() {
  AdService* s = RegisteredService();
  return s && s->Life()->alive ? s : nullptr;
}

AdService* AdService::Create(const Settings& settings) {
  if (!MediationAds::Current()) {
    auto* sdk = SimulatedMediationAds::Create(SimulatedAdConfig::FromSettings(settings));
    sdk->SetOverlay(std::make_unique<CanvasAdOverlay>());
  }
  if (!AudioAds::Current()) {
    static SimulatedAudioAds audioAds(settings.GetBool("ads.audio_ads.initialized", true));
    AudioAds::SetCurrent(&audioAds);
  }
  GameObject* obj = GameObject::Create("AdService");
  auto* service = obj->AddComponent<AdService>();
  service->ReadSettings(settings);
  return service;
}

void AdService::ReadSettings(const Settings& s) {
  sdkKey = s.GetString("ads.mediation.sdk_key", sdkKey);
  testDeviceId = s.GetString("ads.mediation.test_device_id", testDeviceId);
  bannerAndroid = s.GetString("ads.mediation.banner_unit", bannerAndroid);
  interstitialAndroid = s.GetString("ads.mediation.interstitial_unit", interstitialAndroid);
  rewardedAndroid = s.GetString("ads.mediation.rewarded_unit", rewardedAndroid);
  appOpenAdUnitId = s.GetString("ads.mediation.app_open_unit", appOpenAdUnitId);
}

void AdService::Awake() {
  if (Instance() && Instance() != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  RegisteredService() = this;
  GameObject::DontDestroyOnLoad(gameObject());
  // The engine sends no resume notification at launch; the launch is this process's first
  // entrance, which the loading scene handles.
  OnResume();
}

void AdService::OnDestroy() {
  GameContext* context = GameContext::TryCurrent();
  if (!context) return;
  AdService*& registered = context->slots.Get<AdServiceSlot>().instance;
  if (registered == this) registered = nullptr;
}

int AdService::TotalInterstitialViews() const { return Prefs::GetInt(PrefKey::InterstitialAdImpression, 0); }
void AdService::SetTotalInterstitialViews(int value) { Prefs::SetInt(PrefKey::InterstitialAdImpression, value); }

MediationAds* AdService::Sdk() const { return MediationAds::Current(); }

const std::string& AdService::UnitFor(AdFormat format) const {
  switch (format) {
    case AdFormat::Rewarded: return rewardedAndroid;
    case AdFormat::Banner: return bannerAndroid;
    case AdFormat::AppOpen: return appOpenAdUnitId;
    default: return interstitialAndroid;
  }
}

// ---------------------------------------------------------------------------------------------
// Start-up

void AdService::Update() {
  if (RegisteredService() != this) return;
  if (!initialized_) {
    if (!RemoteConfig::IsReady()) return;
    Initialize();
    initialized_ = true;
  }
  if (!useAdmob_ && Time::frameCount() % kPreloadEveryFrames == 0) {
    if (MediationAds* sdk = Sdk()) {
      if (!sdk->IsReady(AdFormat::Interstitial, interstitialAndroid)) sdk->Load(AdFormat::Interstitial, interstitialAndroid);
      if (!sdk->IsReady(AdFormat::Rewarded, rewardedAndroid)) sdk->Load(AdFormat::Rewarded, rewardedAndroid);
    }
  }
}

void AdService::Initialize() {
  const std::string network = RemoteConfig::AdNetwork();
  if (forceApplovin) {
    useAdmob_ = false;
  } else if (forceAdmob) {
    useAdmob_ = true;
  } else {
    useAdmob_ = EqualsIgnoringCase(network, "admob");
  }
  Log::Info("[AdService] Initialize: RemoteConfig.AdNetwork='{}' forceAdmob={} forceApplovin={} useAdmob={}",
            network, TrueFalse(forceAdmob), TrueFalse(forceApplovin), TrueFalse(useAdmob_));
  if (useAdmob_) {
    StartRoutine(WireAdmobAsync());
  } else {
    StartMediation();
  }
}

Routine AdService::WireAdmobAsync() {
  Log::Info("[AdService] WireAdmobAsync: waiting for GoogleAdsManager.Instance...");
  co_await WaitUntil([] { return DirectAdsManager::Instance() != nullptr; });
  Log::Info("[AdService] WireAdmobAsync: GoogleAdsManager.Instance ready.");
  InitializeAttribution(false);
  Log::Info("[AdService] WireAdmobAsync: calling GoogleAdsManager.InitAsync.");
  co_await DirectAdsManager::Instance()->InitAsync();
  Log::Info("[AdService] WireAdmobAsync: GoogleAdsManager.InitAsync returned.");
  DirectAdsManager* manager = DirectAdsManager::Instance();
  if (!manager) {
    Log::Error("[AdService] WireAdmobAsync: failed: GoogleAdsManager.Instance is gone.");
    co_return;
  }
  manager->interstitialOpened.Add([] { Time::SetTimeScale(0); });
  Log::Info("[AdService] WireAdmobAsync: complete.");
}

void AdService::StartMediation() {
  MediationAds* sdk = Sdk();
  if (!sdk) {
    Log::Error("[AdService] no mediation SDK; adverts are off.");
    return;
  }
  appOpenManager_ = std::make_unique<AppOpenManager>(*this, appOpenAdUnitId);
  sdk->SetSdkKey(sdkKey);
  sdk->SetTestDeviceAdvertisingIds({testDeviceId});
  sdk->Initialize({bannerAndroid, interstitialAndroid, rewardedAndroid, appOpenAdUnitId});

  // Handlers reach the service through a handle: the SDK may outlive it.
  Handle<AdService> self(this);
  const auto with = [self](auto fn) {
    return [self, fn](auto&&... args) {
      if (AdService* s = self.Get()) (s->*fn)(args...);
    };
  };
  sdk->initialized.Add(with(&AdService::OnMediationInitialized));
  auto& inter = sdk->events(AdFormat::Interstitial);
  inter.displayed.Add(with(&AdService::OnInterstitialDisplayed));
  inter.hidden.Add(with(&AdService::OnInterstitialHidden));
  inter.revenuePaid.Add(with(&AdService::OnRevenuePaid));
  auto& rewarded = sdk->events(AdFormat::Rewarded);
  rewarded.displayed.Add(with(&AdService::OnRewardedDisplayed));
  rewarded.displayFailed.Add(with(&AdService::OnRewardedDisplayFailed));
  rewarded.rewardReceived.Add([self](const AdInfo& info, const AdReward&) {
    if (AdService* s = self.Get()) s->OnRewardReceived(info);
  });
  rewarded.hidden.Add(with(&AdService::OnRewardedHidden));
  rewarded.revenuePaid.Add(with(&AdService::OnRevenuePaid));
  sdk->banner.loaded.Add(with(&AdService::OnBannerLoaded));
  sdk->banner.loadFailed.Add([self](const std::string&, const AdError& error) {
    if (AdService* s = self.Get()) s->OnBannerLoadFailed(error);
  });
  sdk->banner.revenuePaid.Add(with(&AdService::OnRevenuePaid));
}

void AdService::OnMediationInitialized() {
  Log::Info("MAX SDK has been initialized");
  MediationAds* sdk = Sdk();
  if (!sdk) return;
  Handle<AdService> self(this);
  auto& appOpen = sdk->events(AdFormat::AppOpen);
  appOpen.hidden.Add([self](const AdInfo&) {
    if (AdService* s = self.Get()) {
      if (MediationAds* m = s->Sdk()) m->Load(AdFormat::AppOpen, s->appOpenAdUnitId);
      s->OnAppOpenFinished();
    }
  });
  appOpen.displayFailed.Add([self](const AdInfo&, const AdError&) {
    if (AdService* s = self.Get()) s->OnAppOpenFinished();
  });
  appOpen.loadFailed.Add([self](const std::string&, const AdError&) {
    if (AdService* s = self.Get()) s->appLovinAppOpenReady_ = true;
  });
  appOpen.loaded.Add([self](const AdInfo&) {
    if (AdService* s = self.Get()) s->appLovinAppOpenReady_ = true;
  });
  appOpen.revenuePaid.Add([self](const AdInfo& info) {
    if (AdService* s = self.Get()) s->OnRevenuePaid(info);
  });
  sdk->Load(AdFormat::AppOpen, appOpenAdUnitId);
  sdk->Load(AdFormat::Interstitial, interstitialAndroid);
  sdk->CreateBanner(bannerAndroid, BannerPosition::BottomCenter);
  sdk->SetBannerBackgroundColor(bannerAndroid, Color::Clear());
  sdk->LoadBanner(bannerAndroid);
  sdk->Load(AdFormat::Rewarded, rewardedAndroid);
  InitializeAttribution(true);
}

// ---------------------------------------------------------------------------------------------
// Interstitials

bool AdService::IsInterstitialReady() {
  if (useAdmob_) {
    DirectAdsManager* m = DirectAdsManager::Instance();
    return m && m->CanShowInterstitialAd();
  }
  MediationAds* sdk = Sdk();
  if (!sdk) return false;
  if (sdk->IsReady(AdFormat::Interstitial, interstitialAndroid)) return true;
  sdk->Load(AdFormat::Interstitial, interstitialAndroid);
  return false;
}

void AdService::ShowInterstitial() {
  if (IsInterstitialAdBlocked) return;
  if (useAdmob_) {
    ShowAdmobInterstitial();
    return;
  }
  MediationAds* sdk = Sdk();
  if (!sdk) return;
  interstitialStartCallback_ = [](bool) { Time::SetTimeScale(0); };
  interstitialFinishCallback_ = [this](bool) {
    Time::SetTimeScale(1);
    SetTotalInterstitialViews(TotalInterstitialViews() + 1);
  };
  if (!sdk->IsReady(AdFormat::Interstitial, interstitialAndroid)) sdk->Load(AdFormat::Interstitial, interstitialAndroid);
  sdk->Show(AdFormat::Interstitial, interstitialAndroid);
  sdk->Load(AdFormat::Interstitial, interstitialAndroid);
}

void AdService::ShowAdmobInterstitial() {
  Log::Info("[AdService] ShowAdmobInterstitial: enter.");
  DirectAdsManager* m = DirectAdsManager::Instance();
  if (!m || !m->CanShowInterstitialAd()) {
    Log::Warning("[AdService] ShowAdmobInterstitial: aborted (no manager or CanShow=false).");
    return;
  }
  AudioAdsPause(true);
  IsAdOpened = true;
  Handle<AdService> self(this);
  auto closed = std::make_shared<bool>(false);
  auto onClosed = [self, closed] {
    AdService* s = self.Get();
    if (!s || *closed) return;
    *closed = true;
    Time::SetTimeScale(1);
    AudioAdsPause(false);
    s->IsAdOpened = false;
    ++s->interstitialImpressions_;
    s->SetTotalInterstitialViews(s->TotalInterstitialViews() + 1);
    s->OnInterstitialAdFinish();
    LogAdEvent(AnalyticsEvents::IntWatched);
  };
  // A show that cannot start counts as closed at once.
  if (!m->TryShowInterstitialAd(onClosed)) onClosed();
}

void AdService::ShowInterstitialAndContinue(std::function<void()> onContinue) {
  Log::Info("[AdService] ShowInterstitialAndContinue: useAdmob={}", TrueFalse(useAdmob_));
  if (IsInterstitialAdBlocked) {
    if (onContinue) onContinue();
    return;
  }
  if (!useAdmob_) {
    // The advert covers the game while game time stands still.
    ShowInterstitial();
    if (onContinue) onContinue();
    return;
  }
  DirectAdsManager* m = DirectAdsManager::Instance();
  if (!m || !m->CanShowInterstitialAd()) {
    Log::Info("[AdService] ShowInterstitialAndContinue: admob cannot show; continuing immediately.");
    if (onContinue) onContinue();
    return;
  }
  auto pending = std::make_shared<std::function<void()>>(std::move(onContinue));
  auto id = std::make_shared<Event<>::Id>(0);
  Handle<AdService> self(this);
  *id = OnInterstitialAdFinish.Add([self, pending, id] {
    if (AdService* s = self.Get()) s->OnInterstitialAdFinish.Remove(*id);
    if (!*pending) return;
    Log::Info("[AdService] ShowInterstitialAndContinue: admob ad closed, running continuation.");
    std::exchange(*pending, nullptr)();
  });
  ShowInterstitial();
  // The show was refused without opening anything: the continuation must still run.
  if (*pending && !IsAdOpened) {
    OnInterstitialAdFinish.Remove(*id);
    std::exchange(*pending, nullptr)();
  }
}

void AdService::OnInterstitialDisplayed(const AdInfo& info) {
  AudioAdsPause(true);
  if (auto start = std::exchange(interstitialStartCallback_, nullptr)) start(true);
  GameAnalyticsAdEvent(AdFormat::Interstitial, info);
  LogAdEvent(AnalyticsEvents::IntWatched);
  IsAdOpened = true;
}

void AdService::OnInterstitialHidden(const AdInfo&) {
  AudioAdsPause(false);
  IsAdOpened = false;
  ++interstitialImpressions_;
  OnInterstitialAdFinish();
  if (auto finish = std::exchange(interstitialFinishCallback_, nullptr)) finish(true);
}

// ---------------------------------------------------------------------------------------------
// Rewarded videos

bool AdService::IsRewardedVideoAvailable() {
  if (useAdmob_) {
    DirectAdsManager* m = DirectAdsManager::Instance();
    return m && m->CanShowRewardedAd();
  }
  MediationAds* sdk = Sdk();
  if (!sdk) return false;
  if (sdk->IsReady(AdFormat::Rewarded, rewardedAndroid)) return true;
  sdk->Load(AdFormat::Rewarded, rewardedAndroid);
  return false;
}

void AdService::ShowRewardedAd(std::function<void(bool)> callback, std::string_view /*placementName*/) {
  if (!callback) callback = [](bool) {};
  if (useAdmob_) {
    ShowAdmobRewarded(std::move(callback));
    return;
  }
  MediationAds* sdk = Sdk();
  if (rewardCallback_) {
    // One rewarded video at a time; the one on screen keeps its callback.
    Log::Warning("[AdService] ShowRewardedAd: a rewarded advert is already pending.");
    callback(false);
    return;
  }
  if (!sdk || !sdk->IsReady(AdFormat::Rewarded, rewardedAndroid)) {
    if (sdk) sdk->Load(AdFormat::Rewarded, rewardedAndroid);
    callback(false);
    return;
  }
  rewardCallback_ = std::move(callback);
  rewardGranted_ = false;
  sdk->Show(AdFormat::Rewarded, rewardedAndroid);
}

void AdService::ShowAdmobRewarded(std::function<void(bool)> callback) {
  DirectAdsManager* m = DirectAdsManager::Instance();
  if (!m || !m->CanShowRewardedAd()) {
    callback(false);
    return;
  }
  AudioAdsPause(true);
  ToggleMusic(false);
  IsAdOpened = true;
  struct State {
    std::function<void(bool)> callback;
    bool granted = false;
    bool closed = false;
  };
  auto state = std::make_shared<State>();
  state->callback = std::move(callback);
  Handle<AdService> self(this);
  auto onReward = [state] {
    if (state->granted || state->closed) return;
    state->granted = true;
    std::exchange(state->callback, nullptr)(true);
    LogAdEvent(AnalyticsEvents::RwWatched);
  };
  auto onClosed = [self, state] {
    if (state->closed) return;
    state->closed = true;
    AudioAdsPause(false);
    ToggleMusic(true);
    if (AdService* s = self.Get()) {
      s->IsAdOpened = false;
      ++s->rewardedImpressions_;
      s->OnRewardedAdFinish();
    }
    if (!state->granted) std::exchange(state->callback, nullptr)(false);
  };
  if (!m->TryShowRewardedAd(onReward, onClosed)) onClosed();
}

void AdService::OnRewardedDisplayed(const AdInfo&) {
  AudioAdsPause(true);
  ToggleMusic(false);
  IsAdOpened = true;
}

void AdService::OnRewardedDisplayFailed(const AdInfo&, const AdError& error) {
  // Not on screen, so nothing to undo but the answer.
  Log::Warning("[AdService] Rewarded display failed: {}", error.message);
  IsAdOpened = false;
  if (auto cb = std::exchange(rewardCallback_, nullptr)) cb(false);
  if (MediationAds* sdk = Sdk()) sdk->Load(AdFormat::Rewarded, rewardedAndroid);
}

void AdService::OnRewardReceived(const AdInfo& info) {
  AudioAdsPause(false);
  IsAdOpened = false;
  rewardGranted_ = true;
  if (auto cb = std::exchange(rewardCallback_, nullptr)) cb(true);
  GameAnalyticsAdEvent(AdFormat::Rewarded, info);
  LogAdEvent(AnalyticsEvents::RwWatched);
}

void AdService::OnRewardedHidden(const AdInfo&) {
  AudioAdsPause(false);
  IsAdOpened = false;
  ++rewardedImpressions_;
  OnRewardedAdFinish();
  ToggleMusic(true);
  if (!rewardGranted_) {
    if (auto cb = std::exchange(rewardCallback_, nullptr)) cb(false);
  }
  rewardGranted_ = false;
}

// ---------------------------------------------------------------------------------------------
// Banner

void AdService::ShowBanner() {
  if (useAdmob_) {
    if (DirectAdsManager* m = DirectAdsManager::Instance()) {
      m->LoadBannerIfPossible();
      m->ShowBannerIfPossible();
    }
    return;
  }
  if (MediationAds* sdk = Sdk()) sdk->ShowBanner(bannerAndroid);
}

void AdService::LoadBanner() {
  if (MediationAds* sdk = Sdk()) sdk->LoadBanner(bannerAndroid);
}

void AdService::OnBannerLoaded(const AdInfo& info) {
  bannerRetryCount_ = 0;
  GameAnalyticsAdEvent(AdFormat::Banner, info);
  if (MediationAds* sdk = Sdk()) sdk->ShowBanner(bannerAndroid);
}

void AdService::OnBannerLoadFailed(const AdError& error) {
  Log::Warning("[AdService] Banner load failed: {}", error.message);
  ScheduleBannerRetry();
}

void AdService::ScheduleBannerRetry() {
  if (bannerRetryCount_ >= AdRetryBackoff::MaxRetries) {
    Log::Warning("[AdService] Banner: giving up after {} failed loads; will rearm on foreground.",
                 bannerRetryCount_);
    return;
  }
  const float delay = AdRetryBackoff::GetDelaySeconds(bannerRetryCount_);
  ++bannerRetryCount_;
  Log::Info("[AdService] Banner retry #{} scheduled in {:.1f}s.", bannerRetryCount_, delay);
  if (bannerRetryRoutine_) StopRoutine(bannerRetryRoutine_);
  bannerRetryRoutine_ = StartRoutine(BannerRetry(delay));
}

Routine AdService::BannerRetry(float delay) {
  co_await WaitSeconds(delay);
  bannerRetryRoutine_ = 0;
  LoadBanner();
}

// ---------------------------------------------------------------------------------------------
// App-open adverts and returning to the app

AdService::AppOpenManager::AppOpenManager(AdService& owner, std::string adUnitId)
    : AppOpenAdUnitId(std::move(adUnitId)), owner_(owner) {}

void AdService::AppOpenManager::ShowAdIfReady() {
  MediationAds* sdk = owner_.Sdk();
  if (sdk && sdk->IsReady(AdFormat::AppOpen, AppOpenAdUnitId)) {
    sdk->Show(AdFormat::AppOpen, AppOpenAdUnitId);
    return;
  }
  ReloadAppOpenAd()();
  if (sdk) sdk->Load(AdFormat::AppOpen, AppOpenAdUnitId);
}

bool AdService::IsAppOpenReady() const {
  if (useAdmob_) {
    DirectAdsManager* m = DirectAdsManager::Instance();
    return m && m->IsAppOpenAdReady();
  }
  return appLovinAppOpenReady_;
}

bool AdService::ShowAppOpenAd(std::function<void()> onFinished) {
  if (useAdmob_) {
    DirectAdsManager* m = DirectAdsManager::Instance();
    auto once = std::make_shared<std::function<void()>>(std::move(onFinished));
    auto finish = [once] {
      if (*once) std::exchange(*once, nullptr)();
    };
    const bool shown = m && m->TryShowAppOpenAd(finish);
    if (!shown) finish();
    return shown;
  }
  MediationAds* sdk = Sdk();
  const bool ready = appOpenManager_ && sdk && sdk->IsReady(AdFormat::AppOpen, appOpenAdUnitId);
  if (ready) {
    appOpenFinished_ = std::move(onFinished);
    appOpenManager_->ShowAdIfReady();
    return true;
  }
  if (appOpenManager_) {
    appOpenManager_->ShowAdIfReady();
  } else {
    ReloadAppOpenAd()();
  }
  if (onFinished) onFinished();
  return false;
}

void AdService::OnAppOpenFinished() {
  if (auto done = std::exchange(appOpenFinished_, nullptr)) done();
}

void AdService::OnApplicationPause(bool paused) {
  if (paused || RegisteredService() != this) return;
  OnResume();
}

void AdService::OnResume() {
  if (!useAdmob_ && bannerRetryCount_ >= AdRetryBackoff::MaxRetries && bannerRetryRoutine_ == 0) {
    bannerRetryCount_ = 0;
    LoadBanner();
  }
  const int appOpen = RemoteConfig::AppOpen();
  if (entranceCount_ > 0 && appOpen > 0 && Prefs::GetInt(PrefKey::EntranceCount, 0) >= appOpen) {
    if (useAdmob_) {
      if (DirectAdsManager* m = DirectAdsManager::Instance()) m->TryShowAppOpenAd(nullptr);
    } else if (appOpenManager_) {
      appOpenManager_->ShowAdIfReady();
    }
  }
  ++entranceCount_;
}

// ---------------------------------------------------------------------------------------------
// Privacy and revenue

bool AdService::IsGDPR() const {
  if (useAdmob_) {
    PrivacyConsent* c = PrivacyConsent::Instance();
    return c && c->ShouldPrivacyButtonActive();
  }
  MediationAds* sdk = Sdk();
  return sdk && sdk->consentGeography() == ConsentGeography::Gdpr;
}

void AdService::LoadAndShowCmpFlow() {
  const auto dismiss = [] { DismissAlert(); };
  if (useAdmob_) {
    PrivacyConsent* c = PrivacyConsent::Instance();
    if (c && c->ShouldPrivacyButtonActive()) {
      c->ShowPrivacyOptionsFormViaButton(dismiss);
    } else {
      dismiss();
    }
    return;
  }
  if (MediationAds* sdk = Sdk()) {
    sdk->ShowConsentFlowForExistingUser([dismiss](const std::string&) { dismiss(); });
  } else {
    dismiss();
  }
}

void AdService::OnRevenuePaid(const AdInfo& info) {
  if (revenueHandler_) {
    revenueHandler_->OnMediationRevenuePaid(info);
  } else {
    ReportMediationRevenue(info);
  }
}

}  // namespace vx
