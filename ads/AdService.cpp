#include "ads/AdService.h"

#include "core/GameContext.h"

#include "ads/AdRevenueReporter.h"
#include "ads/DirectAdPath.h"
#include "ads/MediationAdPath.h"
#include "core/PrefKeys.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/sdk/ads/MediationAds.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#include "services/AnalyticsEvents.h"
#include "services/RemoteConfig.h"
#include "social/RaceSession.h"

#include <algorithm>
#include <cctype>

namespace vx {

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

/// The context's ad service, registered by its creation step.
struct AdServiceSlot {
  AdService* instance = nullptr;
};
AdService*& RegisteredService() { return GameContext::Current().slots.Get<AdServiceSlot>().instance; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

AdService* AdService::Instance() {
  AdService* s = RegisteredService();
  return s && s->Life()->alive ? s : nullptr;
}

AdService* AdService::Create(const Settings& settings) {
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
  directAppOpenUnit = s.GetString("ads.direct.app_open_unit", directAppOpenUnit);
  directInterstitialUnit = s.GetString("ads.direct.interstitial_unit", directInterstitialUnit);
  directRewardedUnit = s.GetString("ads.direct.rewarded_unit", directRewardedUnit);
  directBannerUnit = s.GetString("ads.direct.banner_unit", directBannerUnit);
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
  if (registered != this) return;
  registered = nullptr;
  path_.reset();
}

int AdService::TotalInterstitialViews() const { return Prefs::GetInt(PrefKey::InterstitialAdImpression, 0); }
void AdService::SetTotalInterstitialViews(int value) { Prefs::SetInt(PrefKey::InterstitialAdImpression, value); }

// ---------------------------------------------------------------------------------------------
// Start-up

void AdService::Update() {
  if (RegisteredService() != this) return;
  if (!initialized_) {
    if (!RemoteConfig::IsReady()) return;
    Initialize();
    initialized_ = true;
  }
  if (path_) path_->Update();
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
  AdPathHost& host = *this;
  if (useAdmob_) {
    path_ = std::make_unique<DirectAdPath>(
        host, DirectAdUnits{directAppOpenUnit, directInterstitialUnit, directRewardedUnit, directBannerUnit});
  } else {
    path_ = std::make_unique<MediationAdPath>(
        host, MediationAdUnits{sdkKey, testDeviceId, bannerAndroid, interstitialAndroid, rewardedAndroid, appOpenAdUnitId});
  }
  path_->Start();
}

// ---------------------------------------------------------------------------------------------
// Interstitials

bool AdService::IsInterstitialReady() { return path_ && path_->IsInterstitialReady(); }

void AdService::ShowInterstitial() {
  if (IsInterstitialAdBlocked) return;
  BeginInterstitial(nullptr);
}

void AdService::ShowInterstitialAndContinue(std::function<void()> onContinue) {
  Log::Info("[AdService] ShowInterstitialAndContinue: useAdmob={}", TrueFalse(useAdmob_));
  if (!onContinue) onContinue = [] {};
  if (IsInterstitialAdBlocked) {
    onContinue();
    return;
  }
  if (!path_ || !path_->ContinuesAfterClose()) {
    // The advert covers the game while game time stands still.
    ShowInterstitial();
    onContinue();
    return;
  }
  if (!path_->IsInterstitialReady()) {
    Log::Info("[AdService] ShowInterstitialAndContinue: admob cannot show; continuing immediately.");
    onContinue();
    return;
  }
  auto pending = std::make_shared<std::function<void()>>(std::move(onContinue));
  const auto once = [pending] {
    if (*pending) std::exchange(*pending, nullptr)();
  };
  if (!BeginInterstitial(once)) once();
}

bool AdService::BeginInterstitial(std::function<void()> onContinue) {
  if (!path_) return false;
  if (interstitial_ || rewarded_) {
    Log::Warning("[AdService] ShowInterstitial: an advert is already on screen.");
    return false;
  }
  auto showing = std::make_shared<Showing>();
  interstitial_ = showing;
  Handle<AdService> self(this);
  AdPath::Show show;
  show.opened = [self, showing](const AdInfo* info) {
    if (AdService* s = self.Get()) s->InterstitialOpened(*showing, info);
  };
  show.closed = [self, showing] {
    if (AdService* s = self.Get()) s->EndInterstitial(showing, true);
  };
  show.failed = [self, showing] {
    if (AdService* s = self.Get()) s->EndInterstitial(showing, false);
  };
  showing->onContinue = std::move(onContinue);
  if (path_->ShowInterstitial(std::move(show))) return true;
  // Refused: undo what the attempt set; nothing was on screen, so nothing is counted, and the
  // caller goes on.
  showing->onContinue = nullptr;
  EndInterstitial(showing, false);
  return false;
}

void AdService::InterstitialOpened(Showing& showing, const AdInfo* info) {
  if (showing.opened || showing.ended) return;
  showing.opened = true;
  AudioAdsPause(true);
  IsAdOpened = true;
  if (info) GameAnalyticsAdEvent(AdFormat::Interstitial, *info);
}

void AdService::FreezeGameTime() {
  frozen_ = true;
  Time::SetTimeScale(0);
}

void AdService::EndInterstitial(const std::shared_ptr<Showing>& showing, bool shown) {
  if (showing->ended) return;
  showing->ended = true;
  if (interstitial_ == showing) interstitial_.reset();
  if (std::exchange(frozen_, false) || shown) Time::SetTimeScale(1);
  if (showing->opened) {
    AudioAdsPause(false);
    IsAdOpened = false;
  }
  if (shown) {
    // Watched once it closes, on both paths; a showing that failed counts for nothing.
    ++interstitialImpressions_;
    SetTotalInterstitialViews(TotalInterstitialViews() + 1);
    OnInterstitialAdFinish();
    LogAdEvent(AnalyticsEvents::IntWatched);
  }
  if (auto next = std::exchange(showing->onContinue, nullptr)) {
    Log::Info("[AdService] ShowInterstitialAndContinue: admob ad closed, running continuation.");
    next();
  }
}

// ---------------------------------------------------------------------------------------------
// Rewarded videos

bool AdService::IsRewardedVideoAvailable() { return path_ && path_->IsRewardedReady(); }

void AdService::ShowRewardedAd(std::function<void(bool)> callback, std::string_view /*placementName*/) {
  if (!callback) callback = [](bool) {};
  if (rewarded_) {
    // One rewarded video at a time; the one on screen keeps its callback.
    Log::Warning("[AdService] ShowRewardedAd: a rewarded advert is already pending.");
    callback(false);
    return;
  }
  if (!path_ || interstitial_) {
    callback(false);
    return;
  }
  auto showing = std::make_shared<Showing>();
  showing->callback = std::move(callback);
  rewarded_ = showing;
  Handle<AdService> self(this);
  AdPath::Show show;
  show.opened = [self, showing](const AdInfo*) {
    if (AdService* s = self.Get()) s->RewardedOpened(*showing);
  };
  show.rewarded = [self, showing](const AdInfo* info) {
    if (AdService* s = self.Get()) s->RewardEarned(*showing, info);
  };
  show.closed = [self, showing] {
    if (AdService* s = self.Get()) s->EndRewarded(showing, true);
  };
  show.failed = [self, showing] {
    if (AdService* s = self.Get()) s->EndRewarded(showing, false);
  };
  // Refused: nothing was on screen; the answer is false and nothing is counted.
  if (!path_->ShowRewarded(std::move(show))) EndRewarded(showing, false);
}

void AdService::RewardedOpened(Showing& showing) {
  if (showing.opened || showing.ended) return;
  showing.opened = true;
  AudioAdsPause(true);
  ToggleMusic(false);
  IsAdOpened = true;
}

void AdService::RewardEarned(Showing& showing, const AdInfo* info) {
  if (showing.granted || showing.ended) return;
  showing.granted = true;
  if (auto cb = std::exchange(showing.callback, nullptr)) cb(true);
  if (info) GameAnalyticsAdEvent(AdFormat::Rewarded, *info);
  LogAdEvent(AnalyticsEvents::RwWatched);
}

void AdService::EndRewarded(const std::shared_ptr<Showing>& showing, bool shown) {
  if (showing->ended) return;
  showing->ended = true;
  if (rewarded_ == showing) rewarded_.reset();
  if (showing->opened) {
    AudioAdsPause(false);
    ToggleMusic(true);
    IsAdOpened = false;
  }
  if (shown) {
    ++rewardedImpressions_;
    OnRewardedAdFinish();
  }
  if (!showing->granted) {
    if (auto cb = std::exchange(showing->callback, nullptr)) cb(false);
  }
}

// ---------------------------------------------------------------------------------------------
// Banner

void AdService::ShowBanner() {
  if (path_) path_->ShowBanner();
}

float AdService::BannerHeight() {
  GameContext* context = GameContext::TryCurrent();
  AdService* service = context ? Instance() : nullptr;
  if (service && service->path_) return service->path_->BannerHeight();
  MediationAds* mediation = MediationAds::Current();
  return mediation ? mediation->BannerHeight() : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// App-open adverts and returning to the app

bool AdService::IsAppOpenReady() const { return path_ && path_->IsAppOpenReady(); }

bool AdService::ShowAppOpenAd(std::function<void()> onFinished) {
  auto once = std::make_shared<std::function<void()>>(std::move(onFinished));
  const auto finish = [once] {
    if (*once) std::exchange(*once, nullptr)();
  };
  if (!path_) {
    ReloadAppOpenAd()();
    finish();
    return false;
  }
  const bool shown = path_->ShowAppOpen(finish);
  if (!shown) finish();
  return shown;
}

void AdService::OnApplicationPause(bool paused) {
  if (paused || RegisteredService() != this) return;
  OnResume();
}

void AdService::OnResume() {
  if (path_) path_->OnResume();
  const int appOpen = RemoteConfig::AppOpen();
  if (path_ && entranceCount_ > 0 && appOpen > 0 && Prefs::GetInt(PrefKey::EntranceCount, 0) >= appOpen) {
    // The player comes back to an advert still open (from its click-through) or to a race whose
    // opponent would race on under the advert: neither gets one.
    if (interstitial_ || rewarded_ || IsAdOpened) {
      Log::Info("[AdService] no app-open advert on return: another advert is open.");
    } else if (RaceSession::UnderWay()) {
      Log::Info("[AdService] no app-open advert on return: a race is under way.");
    } else {
      path_->ShowAppOpenOnResume();
    }
  }
  ++entranceCount_;
}

// ---------------------------------------------------------------------------------------------
// Privacy, attribution and revenue

bool AdService::IsGDPR() const { return path_ && path_->IsGDPR(); }

void AdService::LoadAndShowCmpFlow() {
  if (path_) {
    path_->ShowPrivacyOptions([] { DismissAlert(); });
  } else {
    DismissAlert();
  }
}

void AdService::MediationRevenuePaid(const AdInfo& info) {
  if (revenueHandler_) {
    revenueHandler_->OnMediationRevenuePaid(info);
  } else {
    AdRevenueReporter::ReportMediation(info);
  }
}

}  // namespace vx
