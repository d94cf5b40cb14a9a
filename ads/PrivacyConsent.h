#pragma once
#include <functional>
#include <optional>
#include <string>

namespace vx {

class Button;

/// The direct ad network's consent controller, as the advert components and the settings use it.
class PrivacyConsent {
 public:
  virtual ~PrivacyConsent() = default;

  /// The live controller, or null.
  static PrivacyConsent* Instance();
  static void SetInstance(PrivacyConsent* consent);

  /// Refreshes what the player agreed to and shows the consent form where one is required;
  /// `onComplete` gets an error text or none, on the main thread.
  virtual void GatherConsent(std::function<void(std::optional<std::string> error)> onComplete) = 0;
  /// Advert requests may be made (also from what an earlier run stored).
  virtual bool CanRequestAds() const = 0;
  /// The player must be offered the privacy options.
  virtual bool ShouldPrivacyButtonActive() const = 0;
  /// Shows the privacy-options form; `onComplete` runs on the main thread when it closes.
  virtual void ShowPrivacyOptionsFormViaButton(std::function<void()> onComplete) = 0;
  /// Makes `button` open the privacy-options form (once per button).
  virtual void BindPrivacyButton(Button& button) = 0;
};

}  // namespace vx
