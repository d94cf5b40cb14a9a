#include "ui/AnimationTween.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace vx {

void AnimationTween::Start() { Pulse(FirstLoopDuration, 0); }

void AnimationTween::Pulse(float duration, float delay) {
  tween = Tween::DOScale(gameObject(), PulseScale, duration)
              .SetEase(Ease::OutSine)
              .SetLoops(Loops, LoopType::Yoyo)
              .SetDelay(delay)
              .OnComplete([this] { Pulse(LoopDuration, Rest); });
}

}  // namespace vx
