#include "ads/ConsentController.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/sdk/ads/AdConsent.h"
#include "platform/sdk/ads/DirectAds.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <memory>

namespace vx {

void ConsentController::Awake() {
  PrivacyConsent* live = PrivacyConsent::Instance();
  if (live && live != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  PrivacyConsent::SetInstance(this);
  GameObject::DontDestroyOnLoad(gameObject());
}

void ConsentController::OnDestroy() {
  if (PrivacyConsent::Instance() == this) PrivacyConsent::SetInstance(nullptr);
}

void ConsentController::GatherConsent(std::function<void(std::optional<std::string>)> onComplete) {
  AdConsent* sdk = AdConsent::Current();
  auto done = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(onComplete));
  if (!sdk) {
    if (*done) (*done)(std::string("no consent SDK"));
    return;
  }
  Handle<Component> self(this);
  // Both answers come on the SDK's thread; the rest of the gathering runs on the main thread.
  const auto finish = [self, done](std::optional<AdError> error) {
    DirectAds::RunOnMainThread([self, done, error] {
      if (!self || !*done) return;
      if (error) Log::Warning("[ConsentController] consent gathering ended with an error: {}", error->message);
      (*done)(error ? std::optional<std::string>(error->message) : std::nullopt);
    });
  };
  sdk->RequestConsentInfoUpdate(ConsentRequestParameters{}, [self, finish](std::optional<AdError> error) {
    if (error) {
      finish(error);
      return;
    }
    DirectAds::RunOnMainThread([self, finish] {
      AdConsent* consent = AdConsent::Current();
      if (!self || !consent) return;
      consent->LoadAndShowConsentFormIfRequired(finish);
    });
  });
}

bool ConsentController::CanRequestAds() const {
  AdConsent* sdk = AdConsent::Current();
  return sdk && sdk->CanRequestAds();
}

bool ConsentController::ShouldPrivacyButtonActive() const {
  AdConsent* sdk = AdConsent::Current();
  return sdk && sdk->privacyOptionsRequirement() == PrivacyOptionsRequirement::Required;
}

void ConsentController::ShowPrivacyOptionsFormViaButton(std::function<void()> onComplete) {
  AdConsent* sdk = AdConsent::Current();
  if (!sdk) {
    if (onComplete) onComplete();
    return;
  }
  Handle<Component> self(this);
  auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
  sdk->ShowPrivacyOptionsForm([self, done](std::optional<AdError> error) {
    DirectAds::RunOnMainThread([self, done, error] {
      if (error) Log::Warning("[ConsentController] privacy options form: {}", error->message);
      if (*done) std::exchange(*done, nullptr)();
    });
  });
}

void ConsentController::BindPrivacyButton(Button& button) {
  std::erase_if(bound_, [](const Handle<Button>& b) { return !b; });
  if (std::any_of(bound_.begin(), bound_.end(), [&](const Handle<Button>& b) { return b.Get() == &button; })) return;
  bound_.emplace_back(&button);
  Handle<Component> self(this);
  button.onClick.Add([self] {
    if (auto* me = static_cast<ConsentController*>(self.Get())) me->ShowPrivacyOptionsFormViaButton({});
  });
}

}  // namespace vx
