#pragma once
#include <functional>

namespace vx {

/// The direct ad network's consent controller, as far as the ad service uses it.
class PrivacyConsent {
 public:
  virtual ~PrivacyConsent() = default;

  /// The live controller, or null.
  static PrivacyConsent* Instance();
  static void SetInstance(PrivacyConsent* consent);

  /// The player must be offered the privacy options.
  virtual bool ShouldPrivacyButtonActive() = 0;
  virtual void ShowPrivacyOptionsFormViaButton(std::function<void()> onComplete) = 0;
};

}  // namespace vx
