#include "ads/DirectAdPath.h"

#include "ads/AppOpenAdController.h"
#include "ads/BannerAdController.h"
#include "ads/ConsentController.h"
#include "ads/DirectAdsFacade.h"
#include "ads/DirectAdsInitializer.h"
#include "ads/DirectAdsManager.h"
#include "ads/InterstitialAdController.h"
#include "ads/PrivacyConsent.h"
#include "ads/RewardedAdController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/sdk/ads/DirectAds.h"

namespace vx {

namespace {

template <class T>
T* Make(const char* name) {
  GameObject* obj = GameObject::Create(name);
  GameObject::DontDestroyOnLoad(obj);
  return obj->AddComponent<T>();
}

template <class T>
void MakeController(const char* name, const std::string& unit) {
  if (T::Instance()) return;
  GameObject* obj = GameObject::Create(name);
  GameObject::DontDestroyOnLoad(obj);
  // Inactive until the unit id is set: creation steps then see it, as with a placed object.
  obj->SetActive(false);
  obj->AddComponent<T>()->adUnitId = unit;
  obj->SetActive(true);
}

}  // namespace

DirectAdPath::DirectAdPath(AdPathHost& host, DirectAdUnits units) : host_(host), units_(std::move(units)) {}

DirectAdPath::~DirectAdPath() {
  if (wired_ && DirectAdsManager::Instance() == wired_) wired_->interstitialOpened.Remove(openedId_);
}

void DirectAdPath::CreateComponents(const DirectAdUnits& units) {
  if (!PrivacyConsent::Instance()) Make<ConsentController>("ConsentController");
  if (!DirectAdsInitializer::Instance()) Make<DirectAdsInitializer>("GoogleMobileAdsController");
  MakeController<InterstitialAdController>("InterstitialAdController", units.interstitial);
  MakeController<RewardedAdController>("RewardedAdController", units.rewarded);
  MakeController<AppOpenAdController>("AppOpenAdController", units.appOpen);
  MakeController<BannerAdController>("BannerAdController", units.banner);
  if (!DirectAdsManager::Instance()) Make<DirectAdsFacade>("GoogleAdsManager");
}

void DirectAdPath::Start() {
  CreateComponents(units_);
  host_.StartPathRoutine(WireAdmobAsync());
}

Routine DirectAdPath::WireAdmobAsync() {
  Log::Info("[AdService] WireAdmobAsync: waiting for GoogleAdsManager.Instance...");
  const auto managerExists = [] { return DirectAdsManager::Instance() != nullptr; };
  co_await WaitUntil(managerExists);
  Log::Info("[AdService] WireAdmobAsync: GoogleAdsManager.Instance ready.");
  host_.StartAttribution();
  Log::Info("[AdService] WireAdmobAsync: calling GoogleAdsManager.InitAsync.");
  co_await DirectAdsManager::Instance()->InitAsync();
  Log::Info("[AdService] WireAdmobAsync: GoogleAdsManager.InitAsync returned.");
  DirectAdsManager* manager = DirectAdsManager::Instance();
  if (!manager) {
    Log::Error("[AdService] WireAdmobAsync: failed: GoogleAdsManager.Instance is gone.");
    co_return;
  }
  AdPathHost* host = &host_;
  wired_ = manager;
  openedId_ = manager->interstitialOpened.Add([host] { host->FreezeGameTime(); });
  Log::Info("[AdService] WireAdmobAsync: complete.");
}

bool DirectAdPath::IsInterstitialReady() {
  DirectAdsManager* m = DirectAdsManager::Instance();
  return m && m->CanShowInterstitialAd();
}

bool DirectAdPath::ShowInterstitial(Show show) {
  Log::Info("[AdService] ShowAdmobInterstitial: enter.");
  DirectAdsManager* m = DirectAdsManager::Instance();
  if (!m || !m->CanShowInterstitialAd()) {
    Log::Warning("[AdService] ShowAdmobInterstitial: aborted (no manager or CanShow=false).");
    return false;
  }
  auto opened = std::move(show.opened);
  // A showing the network could not display ends as failed: nothing was seen, nothing counts.
  if (!m->TryShowInterstitialAd(std::move(show.closed), std::move(show.failed))) return false;
  // Asked and accepted: the advert is as good as on screen (the SDK answers in a later frame).
  opened(nullptr);
  return true;
}

bool DirectAdPath::IsRewardedReady() {
  DirectAdsManager* m = DirectAdsManager::Instance();
  return m && m->CanShowRewardedAd();
}

bool DirectAdPath::ShowRewarded(Show show) {
  DirectAdsManager* m = DirectAdsManager::Instance();
  if (!m || !m->CanShowRewardedAd()) return false;
  auto opened = std::move(show.opened);
  auto rewarded = std::move(show.rewarded);
  if (!m->TryShowRewardedAd([rewarded] { rewarded(nullptr); }, std::move(show.closed), std::move(show.failed))) {
    return false;
  }
  opened(nullptr);
  return true;
}

void DirectAdPath::ShowBanner() {
  if (DirectAdsManager* m = DirectAdsManager::Instance()) {
    m->LoadBannerIfPossible();
    m->ShowBannerIfPossible();
  }
}

float DirectAdPath::BannerHeight() const {
  if (BannerAdController* banner = BannerAdController::Instance()) return banner->Height();
  DirectAds* sdk = DirectAds::Current();
  return sdk ? sdk->FullWidthAdaptiveBannerSize().height : 0.0f;
}

bool DirectAdPath::IsAppOpenReady() {
  DirectAdsManager* m = DirectAdsManager::Instance();
  return m && m->IsAppOpenAdReady();
}

bool DirectAdPath::ShowAppOpen(std::function<void()> closed) {
  DirectAdsManager* m = DirectAdsManager::Instance();
  return m && m->TryShowAppOpenAd(std::move(closed));
}

void DirectAdPath::ShowAppOpenOnResume() {
  if (DirectAdsManager* m = DirectAdsManager::Instance()) m->TryShowAppOpenAd(nullptr);
}

bool DirectAdPath::IsGDPR() const {
  PrivacyConsent* c = PrivacyConsent::Instance();
  return c && c->ShouldPrivacyButtonActive();
}

void DirectAdPath::ShowPrivacyOptions(std::function<void()> done) {
  PrivacyConsent* c = PrivacyConsent::Instance();
  if (c && c->ShouldPrivacyButtonActive()) {
    c->ShowPrivacyOptionsFormViaButton(std::move(done));
  } else if (done) {
    done();
  }
}

}  // namespace vx
