#pragma once
// Press feedback: squeezes an element while the pointer holds it, springs back on release.
// A button that is not interactable gets no feedback.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace vx {

class Button;
class GameObject;

class ButtonTweener : public Component {
 public:
  /// What is scaled; its own object when left empty.
  GameObject* tweenTarget = nullptr;
  Ease downEase = Ease::OutQuart;
  Ease upEase = Ease::OutBack;
  Vec3 baseScale{1, 1, 1};
  Vec3 targetScale{0.9f, 0.9f, 0.9f};
  float downDuration = 0.15f;
  float upDuration = 0.25f;
  /// Gates the effect; the button on the same object when left empty.
  Button* button = nullptr;

  void Awake() override;
  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  bool HandlesPointer() const override { return true; }

 private:
  bool Allowed();
  TweenHandle tween_;
};

}  // namespace vx
