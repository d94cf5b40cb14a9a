#include "ads/DirectAdsInitializer.h"

#include "ads/AdRetryBackoff.h"
#include "ads/PrivacyConsent.h"
#include "ads/SingleInstance.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/sdk/ads/DirectAds.h"

namespace vx {

DirectAdsInitializer* DirectAdsInitializer::Instance() { return LiveInstance<DirectAdsInitializer>(); }

std::optional<bool> DirectAdsInitializer::IsInitialized() {
  DirectAdsInitializer* me = Instance();
  return me ? me->isInitialized_ : std::nullopt;
}

void DirectAdsInitializer::Awake() { RegisterLiveInstance(this); }

void DirectAdsInitializer::OnDestroy() { UnregisterLiveInstance(this); }

void DirectAdsInitializer::Start() {
  if (Instance() == this) StartRoutine(Run());
}

Routine DirectAdsInitializer::Run() {
  // The routine ends with this component, so the waits need no token of their own.
  const auto consentExists = [] { return PrivacyConsent::Instance() != nullptr; };
  co_await WaitUntil(consentExists);
  DirectAds* sdk = DirectAds::Current();
  if (!sdk) {
    Log::Error("[GoogleMobileAdsController] no direct ad-network SDK; adverts are off.");
    co_return;
  }
  sdk->SetRequestConfiguration(RequestConfiguration{});
  if (PrivacyConsent::Instance()->CanRequestAds()) Initialize();
  Handle<DirectAdsInitializer> self(this);
  PrivacyConsent::Instance()->GatherConsent([self](std::optional<std::string>) {
    PrivacyConsent* consent = PrivacyConsent::Instance();
    DirectAdsInitializer* me = self.Get();
    if (me && consent && consent->CanRequestAds()) me->Initialize();
  });
}

void DirectAdsInitializer::Initialize() {
  if (isInitialized_.value_or(false) || isInitializing_) return;
  DirectAds* sdk = DirectAds::Current();
  if (!sdk) return;
  asked_ = true;
  isInitializing_ = true;
  Handle<DirectAdsInitializer> self(this);
  sdk->Initialize([self](std::optional<InitializationStatus> status) {
    DirectAds::RunOnMainThread([self, status = std::move(status)]() mutable {
      if (DirectAdsInitializer* me = self.Get()) me->OnInitialized(std::move(status));
    });
  });
}

void DirectAdsInitializer::OnInitialized(std::optional<InitializationStatus> status) {
  isInitializing_ = false;
  if (!status) {
    Log::Warning("[GoogleMobileAdsController] Couldn't initialize.");
    isInitialized_ = false;
    ScheduleRetry();
    return;
  }
  for (const auto& [name, adapter] : status->adapterStatusMap) {
    Log::Info("[GoogleMobileAdsController] Adapter {} is {}", name, AdapterStateName(adapter.state));
  }
  retryCount_ = 0;
  isInitialized_ = true;
}

void DirectAdsInitializer::ScheduleRetry() {
  if (retryCount_ >= AdRetryBackoff::MaxRetries) {
    Log::Warning("[GoogleMobileAdsController] giving up after {} failed init attempts; will rearm on foreground.",
                 retryCount_);
    return;
  }
  const float delay = AdRetryBackoff::GetDelaySeconds(retryCount_);
  ++retryCount_;
  Log::Info("[GoogleMobileAdsController] init retry #{} scheduled in {:.1f}s.", retryCount_, delay);
  retryRoutine_ = StartRoutine(RetryAfter(delay));
}

Routine DirectAdsInitializer::RetryAfter(float delay) {
  co_await WaitSeconds(delay);
  retryRoutine_ = 0;
  Initialize();
}

void DirectAdsInitializer::OnApplicationPause(bool paused) {
  if (!paused) Rearm();
}

void DirectAdsInitializer::OnApplicationFocus(bool focused) {
  if (focused) Rearm();
}

void DirectAdsInitializer::Rearm() {
  if (!asked_ || isInitialized_.value_or(false) || isInitializing_ || retryRoutine_) return;
  retryCount_ = 0;
  Initialize();
}

void DirectAdsInitializer::OpenAdInspector() {
  Log::Info("[GoogleMobileAdsController] Opening ad Inspector.");
  DirectAds* sdk = DirectAds::Current();
  if (!sdk) return;
  sdk->OpenAdInspector([](std::optional<AdError> error) {
    DirectAds::RunOnMainThread([error] {
      if (error) {
        Log::Info("[GoogleMobileAdsController] Ad Inspector failed to open with error: {}", error->message);
      } else {
        Log::Info("[GoogleMobileAdsController] Ad Inspector opened successfully.");
      }
    });
  });
}

}  // namespace vx
