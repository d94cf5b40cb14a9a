#pragma once
// The consent SDK of the direct ad-network path: refreshes what the player has agreed to, shows
// the consent form where one is required, says whether advert requests may be made and offers the
// privacy-options form. Completions come on one of the SDK's worker threads, never inside the
// asking call.
#include "platform/sdk/ads/AdInfo.h"

#include <functional>
#include <optional>

namespace vx {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirement { Unknown, NotRequired, Required };

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

class AdConsent {
 public:
  using Completion = std::function<void(std::optional<AdError> error)>;

  /// Stops being the current SDK.
  virtual ~AdConsent();

  /// The SDK chosen at start-up (installed on first use).
  static AdConsent* Current();
  static void SetCurrent(AdConsent* sdk);

  /// Asks where the player stands; the statuses below hold the answer once `done` runs.
  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion done) = 0;
  virtual ConsentStatus consentStatus() const = 0;
  /// A consent form must be shown before adverts may be requested.
  bool IsConsentFormRequired() const { return consentStatus() == ConsentStatus::Required; }
  /// Shows the consent form when one is required, else completes at once.
  virtual void LoadAndShowConsentFormIfRequired(Completion done) = 0;
  /// Adverts may be requested (also from what an earlier run stored, before any update).
  virtual bool CanRequestAds() const = 0;
  virtual PrivacyOptionsRequirement privacyOptionsRequirement() const = 0;
  /// Shows the privacy-options form; an error when none is required.
  virtual void ShowPrivacyOptionsForm(Completion done) = 0;
};

}  // namespace vx
