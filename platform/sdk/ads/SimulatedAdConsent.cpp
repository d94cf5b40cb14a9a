#include "platform/sdk/ads/SimulatedAdConsent.h"

#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"

namespace vx {

namespace {

constexpr int kNetworkError = 2;
constexpr int kFormShowing = 3;
constexpr int kNotRequired = 4;

ConsentStatus Stored() {
  const int v = Prefs::GetInt(SimulatedAdConsent::StatusKey, 0);
  switch (v) {
    case static_cast<int>(ConsentStatus::NotRequired): return ConsentStatus::NotRequired;
    case static_cast<int>(ConsentStatus::Required): return ConsentStatus::Required;
    case static_cast<int>(ConsentStatus::Obtained): return ConsentStatus::Obtained;
    default: return ConsentStatus::Unknown;
  }
}

bool AllowsAds(ConsentStatus s) { return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired; }

}  // namespace

SimulatedAdConsent::SimulatedAdConsent(SimulatedConsentConfig config) : config_(config) {}

SimulatedAdConsent::~SimulatedAdConsent() { pump_.Clear(); }

void SimulatedAdConsent::Store(ConsentStatus status) {
  status_ = status;
  Prefs::SetInt(StatusKey, static_cast<int>(status));
}

void SimulatedAdConsent::ResetStoredConsent() {
  Prefs::DeleteKey(StatusKey);
  status_ = ConsentStatus::Unknown;
  privacy_ = PrivacyOptionsRequirement::Unknown;
}

bool SimulatedAdConsent::CanRequestAds() const {
  // Before this run's first update the phone answers from what it stored.
  return AllowsAds(status_ == ConsentStatus::Unknown ? Stored() : status_);
}

void SimulatedAdConsent::Complete(Completion done, std::optional<AdError> error) {
  pump_.Deliver([done = std::move(done), error] {
    if (done) done(error);
  });
}

void SimulatedAdConsent::RequestConsentInfoUpdate(const ConsentRequestParameters&, Completion done) {
  ++updateCalls_;
  pump_.After(config_.updateLatencySeconds, [this, done = std::move(done)]() mutable {
    if (config_.updateFails) {
      Log::Warning("[AdConsent] consent information update failed");
      Complete(std::move(done), AdError{kNetworkError, "Consent information could not be updated"});
      return;
    }
    if (!config_.required) {
      Store(ConsentStatus::NotRequired);
      privacy_ = PrivacyOptionsRequirement::NotRequired;
    } else {
      Store(Stored() == ConsentStatus::Obtained ? ConsentStatus::Obtained : ConsentStatus::Required);
      privacy_ = PrivacyOptionsRequirement::Required;
    }
    Log::Info("[AdConsent] consent information updated: {}",
              status_ == ConsentStatus::NotRequired ? "not required"
              : status_ == ConsentStatus::Obtained  ? "obtained"
                                                    : "required");
    Complete(std::move(done), std::nullopt);
  });
}

void SimulatedAdConsent::LoadAndShowConsentFormIfRequired(Completion done) {
  if (status_ != ConsentStatus::Required) {
    pump_.After(0, [this, done = std::move(done)]() mutable { Complete(std::move(done), std::nullopt); });
    return;
  }
  if (formShowing_) {
    pump_.After(0, [this, done = std::move(done)]() mutable {
      Complete(std::move(done), AdError{kFormShowing, "A form is already showing"});
    });
    return;
  }
  formShowing_ = true;
  ++consentForms_;
  Log::Info("[AdConsent] consent form shown");
  pump_.After(config_.formSeconds, [this, done = std::move(done)]() mutable {
    formShowing_ = false;
    if (config_.given) Store(ConsentStatus::Obtained);
    Log::Info("[AdConsent] consent form closed: {}", config_.given ? "consent given" : "no consent");
    Complete(std::move(done), std::nullopt);
  });
}

void SimulatedAdConsent::ShowPrivacyOptionsForm(Completion done) {
  if (privacy_ != PrivacyOptionsRequirement::Required || formShowing_) {
    const bool showing = formShowing_;
    pump_.After(0, [this, showing, done = std::move(done)]() mutable {
      Complete(std::move(done), showing ? AdError{kFormShowing, "A form is already showing"}
                                        : AdError{kNotRequired, "Privacy options are not required"});
    });
    return;
  }
  formShowing_ = true;
  ++privacyForms_;
  Log::Info("[AdConsent] privacy options form shown");
  pump_.After(config_.formSeconds, [this, done = std::move(done)]() mutable {
    formShowing_ = false;
    // The player may withdraw or give consent here.
    Store(config_.given ? ConsentStatus::Obtained : ConsentStatus::Required);
    Log::Info("[AdConsent] privacy options form closed: {}", config_.given ? "consent given" : "no consent");
    Complete(std::move(done), std::nullopt);
  });
}

}  // namespace vx
