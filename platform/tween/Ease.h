#pragma once
// Easing curves: map a tween's linear progress t (0..1) to its eased progress. Every curve gives
// exactly 0 at t = 0 and exactly 1 at t = 1; back, elastic and flash curves may leave 0..1 in
// between (back and elastic overshoot, flash swings back toward the start).

namespace vx {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
};

/// Overshoot of the back curves and amplitude of the elastic ones when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// Eased progress for `t` in 0..1 (clamped).
/// - back curves: `overshootOrAmplitude` is the overshoot (1.70158 ≈ 10 % past the end);
/// - elastic curves: `overshootOrAmplitude` is the amplitude (values below 1 count as 1) and
///   `period` the oscillation period in units of the duration (0 picks 0.3, or 0.45 for in-out);
/// - flash curves: `overshootOrAmplitude` is the number of flashes and `period` (-1..1) where
///   they are strongest; see Ease.cpp for the exact shape.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);

}  // namespace vx
