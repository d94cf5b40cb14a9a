#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

float OutBounce(float t) {
  // Four parabolic hops, each a quarter of the previous height.
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

// Elastic: a sine of period p under an exponential envelope. With an amplitude above 1 the
// phase shift s keeps the curve passing through its end point.
float ElasticShift(float amplitude, float period, float& a) {
  if (amplitude < 1) {
    a = 1;
    return period / 4;
  }
  a = amplitude;
  return period / kTwoPi * std::asin(1 / a);
}

float InElastic(float t, float amplitude, float period) {
  const float p = period == 0 ? 0.3f : period;
  float a = 0;
  const float s = ElasticShift(amplitude, p, a);
  t -= 1;
  return -(a * std::exp2(10 * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float amplitude, float period) {
  const float p = period == 0 ? 0.3f : period;
  float a = 0;
  const float s = ElasticShift(amplitude, p, a);
  return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float amplitude, float period) {
  const float p = period == 0 ? 0.3f * 1.5f : period;
  float a = 0;
  const float s = ElasticShift(amplitude, p, a);
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (a * std::exp2(10 * t) * std::sin((t - s) * kTwoPi / p));
  return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1;
}

// Flash curves. With n = max(1, round(overshootOrAmplitude)) flashes the value reaches the end
// n times and falls back to the start n - 1 times between them: m = 2n - 1 half swings laid
// over the base progress u (t for Flash, quad in / out / in-out for the others):
//   w(u) = triangle wave with m half swings: k = floor(u m), f = u m - k, w = k even ? f : 1 - f
//   A(u) = period >= 0 ? 1 - period u : 1 + period (1 - u)      (period clamped to -1..1)
//   value = u + A(u) (w(u) - u)
// Period 0 gives full flashes throughout; a positive period weights them toward the start (they
// fade into the plain base curve as the tween ends), a negative one toward the end. The value is
// a blend of u and w, so it stays within 0..1, and w(1) = 1 makes every flash curve end exactly.
float FlashCurve(float u, float flashes, float period) {
  const long n = std::max(1L, std::lround(flashes));
  const float m = static_cast<float>(2 * n - 1);
  const float s = u * m;
  float k = std::floor(s);
  if (k >= m) k = m - 1;
  const float f = s - k;
  const float w = (static_cast<long>(k) % 2 == 0) ? f : 1 - f;
  const float p = std::clamp(period, -1.0f, 1.0f);
  const float weight = p >= 0 ? 1 - p * u : 1 + p * (1 - u);
  return u + weight * (w - u);
}

float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

}  // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  const float s = overshootOrAmplitude;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return InOutQuad(t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      const float u = t * 2;
      if (u < 1) return 0.5f * u * u * u;
      const float v = u - 2;
      return 0.5f * (v * v * v + 2);
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1;
      return -(u * u * u * u - 1);
    }
    case Ease::InOutQuart: {
      const float u = t * 2;
      if (u < 1) return 0.5f * u * u * u * u;
      const float v = u - 2;
      return -0.5f * (v * v * v * v - 2);
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
      const float u = t * 2;
      if (u < 1) return 0.5f * u * u * u * u * u;
      const float v = u - 2;
      return 0.5f * (v * v * v * v * v + 2);
    }
    case Ease::InExpo: return std::exp2(10 * (t - 1));
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo: {
      const float u = t * 2;
      if (u < 1) return 0.5f * std::exp2(10 * (u - 1));
      return 0.5f * (2 - std::exp2(-10 * (u - 1)));
    }
    case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc: {
      const float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      const float u = t * 2;
      if (u < 1) return -0.5f * (std::sqrt(1 - u * u) - 1);
      const float v = u - 2;
      return 0.5f * (std::sqrt(1 - v * v) + 1);
    }
    case Ease::InElastic: return InElastic(t, s, period);
    case Ease::OutElastic: return OutElastic(t, s, period);
    case Ease::InOutElastic: return InOutElastic(t, s, period);
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      const float s2 = s * 1.525f;
      const float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
      const float v = u - 2;
      return 0.5f * (v * v * ((s2 + 1) * v + s2) + 2);
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : OutBounce(2 * t - 1) * 0.5f + 0.5f;
    case Ease::Flash: return FlashCurve(t, s, period);
    case Ease::InFlash: return FlashCurve(t * t, s, period);
    case Ease::OutFlash: return FlashCurve(1 - (1 - t) * (1 - t), s, period);
    case Ease::InOutFlash: return FlashCurve(InOutQuad(t), s, period);
  }
  return t;
}

}  // namespace vx
