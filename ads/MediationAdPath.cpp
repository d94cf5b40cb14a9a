#include "ads/MediationAdPath.h"

#include "ads/AdRetryBackoff.h"
#include "ads/AdService.h"
#include "platform/log/Log.h"
#include "platform/sdk/ads/MediationAds.h"
#include "platform/time/Time.h"
#include "services/AnalyticsManager.h"

namespace vx {

namespace {

constexpr int kPreloadEveryFrames = 60;

/// Runs the callback once, leaving it empty.
template <class F, class... A>
void Once(F& fn, A&&... args) {
  if (auto f = std::exchange(fn, nullptr)) f(std::forward<A>(args)...);
}

}  // namespace

MediationAdPath::MediationAdPath(AdPathHost& host, MediationAdUnits units)
    : host_(host), units_(std::move(units)), self_(std::make_shared<MediationAdPath*>(this)) {}

MediationAdPath::~MediationAdPath() {
  *self_ = nullptr;
  if (bannerRetryRoutine_) host_.StopPathRoutine(bannerRetryRoutine_);
}

MediationAds* MediationAdPath::Sdk() { return MediationAds::Current(); }

void MediationAdPath::Start() {
  MediationAds* sdk = Sdk();
  if (!sdk) {
    Log::Error("[AdService] no mediation SDK; adverts are off.");
    return;
  }
  appOpenManager_ = std::make_unique<AppOpenManager>(*this, units_.appOpen);
  sdk->SetSdkKey(units_.sdkKey);
  sdk->SetTestDeviceAdvertisingIds({units_.testDeviceId});
  sdk->Initialize({units_.banner, units_.interstitial, units_.rewarded, units_.appOpen});

  const std::weak_ptr<MediationAdPath*> weak = self_;
  const auto with = [weak](auto fn) {
    return [weak, fn](auto&&... args) {
      const auto self = weak.lock();
      if (self && *self) fn(**self, args...);
    };
  };
  sdk->initialized.Add(with([](MediationAdPath& p) { p.OnInitialized(); }));
  auto& inter = sdk->events(AdFormat::Interstitial);
  inter.displayed.Add(with([](MediationAdPath& p, const AdInfo& info) {
    p.host_.FreezeGameTime();
    Once(p.interstitial_.opened, &info);
  }));
  inter.displayFailed.Add(with([](MediationAdPath& p, const AdInfo&, const AdError& error) {
    Log::Warning("[AdService] Interstitial display failed: {}", error.message);
    Show failedShow = std::exchange(p.interstitial_, {});
    Once(failedShow.failed);
  }));
  inter.hidden.Add(with([](MediationAdPath& p, const AdInfo&) {
    Show closedShow = std::exchange(p.interstitial_, {});
    Once(closedShow.closed);
  }));
  inter.revenuePaid.Add(with([](MediationAdPath& p, const AdInfo& info) { p.host_.MediationRevenuePaid(info); }));

  auto& rewarded = sdk->events(AdFormat::Rewarded);
  rewarded.displayed.Add(with([](MediationAdPath& p, const AdInfo& info) { Once(p.rewarded_.opened, &info); }));
  rewarded.displayFailed.Add(with([](MediationAdPath& p, const AdInfo&, const AdError& error) {
    Log::Warning("[AdService] Rewarded display failed: {}", error.message);
    Show failedShow = std::exchange(p.rewarded_, {});
    Once(failedShow.failed);
    if (MediationAds* m = Sdk()) m->Load(AdFormat::Rewarded, p.units_.rewarded);
  }));
  rewarded.rewardReceived.Add(
      with([](MediationAdPath& p, const AdInfo& info, const AdReward&) { Once(p.rewarded_.rewarded, &info); }));
  rewarded.hidden.Add(with([](MediationAdPath& p, const AdInfo&) {
    Show closedShow = std::exchange(p.rewarded_, {});
    Once(closedShow.closed);
  }));
  rewarded.revenuePaid.Add(with([](MediationAdPath& p, const AdInfo& info) { p.host_.MediationRevenuePaid(info); }));

  sdk->banner.loaded.Add(with([](MediationAdPath& p, const AdInfo& info) { p.OnBannerLoaded(info); }));
  sdk->banner.loadFailed.Add(
      with([](MediationAdPath& p, const std::string&, const AdError& error) { p.OnBannerLoadFailed(error); }));
  sdk->banner.revenuePaid.Add(with([](MediationAdPath& p, const AdInfo& info) { p.host_.MediationRevenuePaid(info); }));
}

void MediationAdPath::OnInitialized() {
  Log::Info("MAX SDK has been initialized");
  MediationAds* sdk = Sdk();
  if (!sdk) return;
  const std::weak_ptr<MediationAdPath*> weak = self_;
  const auto path = [weak]() -> MediationAdPath* {
    const auto self = weak.lock();
    return self ? *self : nullptr;
  };
  auto& appOpen = sdk->events(AdFormat::AppOpen);
  appOpen.hidden.Add([path](const AdInfo&) {
    if (MediationAdPath* p = path()) {
      if (MediationAds* m = Sdk()) m->Load(AdFormat::AppOpen, p->units_.appOpen);
      p->OnAppOpenFinished();
    }
  });
  appOpen.displayFailed.Add([path](const AdInfo&, const AdError&) {
    if (MediationAdPath* p = path()) p->OnAppOpenFinished();
  });
  appOpen.loadFailed.Add([path](const std::string&, const AdError&) {
    if (MediationAdPath* p = path()) p->appOpenReady_ = true;
  });
  appOpen.loaded.Add([path](const AdInfo&) {
    if (MediationAdPath* p = path()) p->appOpenReady_ = true;
  });
  appOpen.revenuePaid.Add([path](const AdInfo& info) {
    if (MediationAdPath* p = path()) p->host_.MediationRevenuePaid(info);
  });
  sdk->Load(AdFormat::AppOpen, units_.appOpen);
  sdk->Load(AdFormat::Interstitial, units_.interstitial);
  sdk->CreateBanner(units_.banner, BannerPosition::BottomCenter);
  sdk->SetBannerBackgroundColor(units_.banner, Color::Clear());
  sdk->LoadBanner(units_.banner);
  sdk->Load(AdFormat::Rewarded, units_.rewarded);
  host_.StartAttribution();
}

void MediationAdPath::Update() {
  if (Time::frameCount() % kPreloadEveryFrames != 0) return;
  if (MediationAds* sdk = Sdk()) {
    if (!sdk->IsReady(AdFormat::Interstitial, units_.interstitial)) sdk->Load(AdFormat::Interstitial, units_.interstitial);
    if (!sdk->IsReady(AdFormat::Rewarded, units_.rewarded)) sdk->Load(AdFormat::Rewarded, units_.rewarded);
  }
}

// ---- Full-screen adverts ----

bool MediationAdPath::IsInterstitialReady() {
  MediationAds* sdk = Sdk();
  if (!sdk) return false;
  if (sdk->IsReady(AdFormat::Interstitial, units_.interstitial)) return true;
  sdk->Load(AdFormat::Interstitial, units_.interstitial);
  return false;
}

bool MediationAdPath::ShowInterstitial(Show show) {
  MediationAds* sdk = Sdk();
  if (!sdk) return false;
  const bool ready = sdk->IsReady(AdFormat::Interstitial, units_.interstitial);
  if (ready) {
    interstitial_ = std::move(show);
    sdk->Show(AdFormat::Interstitial, units_.interstitial);
  }
  // Not ready: ask for one now; either way the next one loads behind this one.
  sdk->Load(AdFormat::Interstitial, units_.interstitial);
  return ready;
}

bool MediationAdPath::IsRewardedReady() {
  MediationAds* sdk = Sdk();
  if (!sdk) return false;
  if (sdk->IsReady(AdFormat::Rewarded, units_.rewarded)) return true;
  sdk->Load(AdFormat::Rewarded, units_.rewarded);
  return false;
}

bool MediationAdPath::ShowRewarded(Show show) {
  MediationAds* sdk = Sdk();
  if (!sdk) return false;
  if (!sdk->IsReady(AdFormat::Rewarded, units_.rewarded)) {
    sdk->Load(AdFormat::Rewarded, units_.rewarded);
    return false;
  }
  rewarded_ = std::move(show);
  sdk->Show(AdFormat::Rewarded, units_.rewarded);
  return true;
}

// ---- Banner ----

void MediationAdPath::ShowBanner() {
  if (MediationAds* sdk = Sdk()) sdk->ShowBanner(units_.banner);
}

float MediationAdPath::BannerHeight() const {
  MediationAds* sdk = Sdk();
  return sdk ? sdk->BannerHeight() : 0.0f;
}

void MediationAdPath::LoadBanner() {
  if (MediationAds* sdk = Sdk()) sdk->LoadBanner(units_.banner);
}

void MediationAdPath::OnBannerLoaded(const AdInfo& info) {
  bannerRetryCount_ = 0;
  AnalyticsManager::LogGameAnalyticsAdEvent(GameAnalyticsAdAction::Show, GameAnalyticsAdType::Banner, info.networkName,
                                            info.placement);
  if (MediationAds* sdk = Sdk()) sdk->ShowBanner(units_.banner);
}

void MediationAdPath::OnBannerLoadFailed(const AdError& error) {
  Log::Warning("[AdService] Banner load failed: {}", error.message);
  ScheduleBannerRetry();
}

void MediationAdPath::ScheduleBannerRetry() {
  if (bannerRetryCount_ >= AdRetryBackoff::MaxRetries) {
    Log::Warning("[AdService] Banner: giving up after {} failed loads; will rearm on foreground.", bannerRetryCount_);
    return;
  }
  const float delay = AdRetryBackoff::GetDelaySeconds(bannerRetryCount_);
  ++bannerRetryCount_;
  Log::Info("[AdService] Banner retry #{} scheduled in {:.1f}s.", bannerRetryCount_, delay);
  if (bannerRetryRoutine_) host_.StopPathRoutine(bannerRetryRoutine_);
  bannerRetryRoutine_ = host_.StartPathRoutine(BannerRetry(delay));
}

Routine MediationAdPath::BannerRetry(float delay) {
  co_await WaitSeconds(delay);
  bannerRetryRoutine_ = 0;
  LoadBanner();
}

void MediationAdPath::OnResume() {
  if (bannerRetryCount_ >= AdRetryBackoff::MaxRetries && bannerRetryRoutine_ == 0) {
    bannerRetryCount_ = 0;
    LoadBanner();
  }
}

// ---- App-open adverts ----

MediationAdPath::AppOpenManager::AppOpenManager(MediationAdPath& owner, std::string adUnitId)
    : AppOpenAdUnitId(std::move(adUnitId)), owner_(owner) {}

void MediationAdPath::AppOpenManager::ShowAdIfReady() {
  MediationAds* sdk = owner_.Sdk();
  if (sdk && sdk->IsReady(AdFormat::AppOpen, AppOpenAdUnitId)) {
    sdk->Show(AdFormat::AppOpen, AppOpenAdUnitId);
    return;
  }
  AdService::ReloadAppOpenAd()();
  if (sdk) sdk->Load(AdFormat::AppOpen, AppOpenAdUnitId);
}

bool MediationAdPath::ShowAppOpen(std::function<void()> closed) {
  MediationAds* sdk = Sdk();
  if (appOpenManager_ && sdk && sdk->IsReady(AdFormat::AppOpen, units_.appOpen)) {
    appOpenFinished_ = std::move(closed);
    appOpenManager_->ShowAdIfReady();
    return true;
  }
  if (appOpenManager_) {
    appOpenManager_->ShowAdIfReady();
  } else {
    AdService::ReloadAppOpenAd()();
  }
  return false;
}

void MediationAdPath::ShowAppOpenOnResume() {
  if (appOpenManager_) appOpenManager_->ShowAdIfReady();
}

void MediationAdPath::OnAppOpenFinished() { Once(appOpenFinished_); }

// ---- Privacy ----

bool MediationAdPath::IsGDPR() const {
  MediationAds* sdk = Sdk();
  return sdk && sdk->consentGeography() == ConsentGeography::Gdpr;
}

void MediationAdPath::ShowPrivacyOptions(std::function<void()> done) {
  if (MediationAds* sdk = Sdk()) {
    auto once = std::make_shared<std::function<void()>>(std::move(done));
    sdk->ShowConsentFlowForExistingUser([once](const std::string&) { Once(*once); });
  } else if (done) {
    done();
  }
}

}  // namespace vx
