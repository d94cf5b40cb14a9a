#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace vx {

/// The home screen's settings button: hidden while the flag-pack browser is open.
class SettingsButton : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  Event<>::Id openId_ = 0;
  Event<>::Id closeId_ = 0;
};

}  // namespace vx
