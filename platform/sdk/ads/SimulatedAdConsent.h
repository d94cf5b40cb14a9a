#pragma once
// Our own consent SDK. Whether consent rules apply to the player and what the player answers in
// the forms come from the settings ("ads.direct.consent"); the answer is kept in the preferences
// under "AdConsentStatus", as a phone keeps it, so a later run may request adverts before its
// first update. The forms are not drawn: the player "answers" after `formSeconds`. Completions
// come on the pump's worker thread.
#include "platform/sdk/ads/AdConsent.h"
#include "platform/sdk/ads/SimulatedDirectAdConfig.h"
#include "platform/sdk/ads/SimulatedSdkPump.h"

#include <thread>

namespace vx {

class SimulatedAdConsent final : public AdConsent {
 public:
  /// The preference that keeps the stored consent status (an integer of ConsentStatus).
  static constexpr const char* StatusKey = "AdConsentStatus";

  explicit SimulatedAdConsent(SimulatedConsentConfig config = {});
  ~SimulatedAdConsent() override;
  SimulatedAdConsent(const SimulatedAdConsent&) = delete;
  SimulatedAdConsent& operator=(const SimulatedAdConsent&) = delete;

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion done) override;
  ConsentStatus consentStatus() const override { return status_; }
  void LoadAndShowConsentFormIfRequired(Completion done) override;
  bool CanRequestAds() const override;
  PrivacyOptionsRequirement privacyOptionsRequirement() const override { return privacy_; }
  void ShowPrivacyOptionsForm(Completion done) override;

  // ---- Control and observation ----
  SimulatedConsentConfig& config() { return config_; }
  /// Forgets the stored answer, as a reinstall does.
  void ResetStoredConsent();
  int updateCalls() const { return updateCalls_; }
  int consentFormsShown() const { return consentForms_; }
  int privacyFormsShown() const { return privacyForms_; }
  bool formShowing() const { return formShowing_; }
  std::thread::id listenerThread() const { return pump_.workerId(); }

 private:
  void Store(ConsentStatus status);
  void Complete(Completion done, std::optional<AdError> error);

  SimulatedConsentConfig config_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  PrivacyOptionsRequirement privacy_ = PrivacyOptionsRequirement::Unknown;
  bool formShowing_ = false;
  int updateCalls_ = 0;
  int consentForms_ = 0;
  int privacyForms_ = 0;
  SimulatedSdkPump pump_{"[AdConsent]"};
};

}  // namespace vx
