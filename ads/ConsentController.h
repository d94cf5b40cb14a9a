#pragma once
// The direct ad network's consent controller: talks to the consent SDK, whose answers come on one
// of its threads and are moved to the main thread here, and owns the privacy-options form.
#include "ads/PrivacyConsent.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace vx {

class ConsentController final : public Component, public PrivacyConsent {
 public:
  void GatherConsent(std::function<void(std::optional<std::string> error)> onComplete) override;
  bool CanRequestAds() const override;
  bool ShouldPrivacyButtonActive() const override;
  void ShowPrivacyOptionsFormViaButton(std::function<void()> onComplete) override;
  void BindPrivacyButton(Button& button) override;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<Handle<Button>> bound_;
};

}  // namespace vx
