#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace vx {

/// The home screen's settings button: hidden while the flag-pack browser is open.
class SettingsButton : public Component {
 public:
  void Awake() override;

 private:
  Subscription exploreOpened_;
  Subscription exploreClosed_;
};

}  // namespace vx
