#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vx {
namespace {

// Reference curves, written from the textbook definitions in double precision: each "in" curve
// directly, "out" and "in-out" by reflecting it (out(t) = 1 - in(1 - t), in-out = two halves).
using Curve = std::function<double(double)>;
constexpr double kPi = 3.14159265358979323846;
constexpr double kS = 1.70158;

Curve Out(Curve in) {
  return [in](double t) { return 1 - in(1 - t); };
}
Curve InOut(Curve in) {
  return [in](double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
}
Curve Power(int n) {
  return [n](double t) { return std::pow(t, n); };
}
Curve BackIn(double s) {
  return [s](double t) { return t * t * ((s + 1) * t - s); };
}
double RefOutBounce(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
  if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
  return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
// Elastic with amplitude a and period p: a decaying sine, phase-shifted so that it ends on 1.
double ElasticShift(double a, double p) { return a < 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / a); }
double RefInElastic(double t, double a, double p) {
  const double s = ElasticShift(a, p);
  a = std::max(a, 1.0);
  return -a * std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / p);
}
double RefOutElastic(double t, double a, double p) {
  const double s = ElasticShift(a, p);
  a = std::max(a, 1.0);
  return a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}
double RefInOutElastic(double t, double a, double p) {
  const double s = ElasticShift(a, p);
  a = std::max(a, 1.0);
  const double u = 2 * t - 1;
  const double wave = a * std::sin((u - s) * 2 * kPi / p);
  return u < 0 ? -0.5 * std::pow(2, 10 * u) * wave : 0.5 * std::pow(2, -10 * u) * wave + 1;
}

struct CurveCase {
  const char* name;
  Ease ease;
  Curve reference;
};

const std::vector<CurveCase>& Cases() {
  const Curve sine = [](double t) { return 1 - std::cos(t * kPi / 2); };
  const Curve expo = [](double t) { return t <= 0 ? 0 : std::pow(2, 10 * (t - 1)); };
  const Curve circ = [](double t) { return 1 - std::sqrt(1 - t * t); };
  const Curve bounceIn = [](double t) { return 1 - RefOutBounce(1 - t); };
  static const std::vector<CurveCase> cases = {
      {"Linear", Ease::Linear, [](double t) { return t; }},
      {"InSine", Ease::InSine, sine},
      {"OutSine", Ease::OutSine, Out(sine)},
      {"InOutSine", Ease::InOutSine, InOut(sine)},
      {"InQuad", Ease::InQuad, Power(2)},
      {"OutQuad", Ease::OutQuad, Out(Power(2))},
      {"InOutQuad", Ease::InOutQuad, InOut(Power(2))},
      {"InCubic", Ease::InCubic, Power(3)},
      {"OutCubic", Ease::OutCubic, Out(Power(3))},
      {"InOutCubic", Ease::InOutCubic, InOut(Power(3))},
      {"InQuart", Ease::InQuart, Power(4)},
      {"OutQuart", Ease::OutQuart, Out(Power(4))},
      {"InOutQuart", Ease::InOutQuart, InOut(Power(4))},
      {"InQuint", Ease::InQuint, Power(5)},
      {"OutQuint", Ease::OutQuint, Out(Power(5))},
      {"InOutQuint", Ease::InOutQuint, InOut(Power(5))},
      {"InExpo", Ease::InExpo, expo},
      {"OutExpo", Ease::OutExpo, Out(expo)},
      {"InOutExpo", Ease::InOutExpo, InOut(expo)},
      {"InCirc", Ease::InCirc, circ},
      {"OutCirc", Ease::OutCirc, Out(circ)},
      {"InOutCirc", Ease::InOutCirc, InOut(circ)},
      {"InBack", Ease::InBack, BackIn(kS)},
      {"OutBack", Ease::OutBack, Out(BackIn(kS))},
      {"InOutBack", Ease::InOutBack, InOut(BackIn(kS * 1.525))},
      {"InBounce", Ease::InBounce, bounceIn},
      {"OutBounce", Ease::OutBounce, RefOutBounce},
      {"InOutBounce", Ease::InOutBounce, InOut(bounceIn)},
      {"InElastic", Ease::InElastic, [](double t) { return RefInElastic(t, kS, 0.3); }},
      {"OutElastic", Ease::OutElastic, [](double t) { return RefOutElastic(t, kS, 0.3); }},
      {"InOutElastic", Ease::InOutElastic, [](double t) { return RefInOutElastic(t, kS, 0.45); }},
  };
  return cases;
}

TEST(EaseTest, StandardCurvesMatchTheirEquations) {
  for (const auto& c : Cases()) {
    for (double t : {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9}) {
      SCOPED_TRACE(std::string(c.name) + " at t=" + std::to_string(t));
      EXPECT_NEAR(Evaluate(c.ease, static_cast<float>(t)), c.reference(t), 2e-6);
    }
  }
}

TEST(EaseTest, EveryCurveEndsExactly) {
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutFlash); ++e) {
    const Ease ease = static_cast<Ease>(e);
    for (auto [amp, period] : {std::pair{kDefaultOvershoot, 0.0f}, {1.0f, 0.0f}, {3.0f, 0.5f},
                               {4.0f, -1.0f}, {0.5f, 0.2f}}) {
      SCOPED_TRACE("ease " + std::to_string(e) + " amp " + std::to_string(amp));
      EXPECT_EQ(Evaluate(ease, 0, amp, period), 0.0f);
      EXPECT_EQ(Evaluate(ease, 1, amp, period), 1.0f);
    }
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);  // clamped
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
  }
}

TEST(EaseTest, KnownValues) {
  struct Row {
    Ease ease;
    float t, amp, period;
    double expected;
  };
  const Row rows[] = {
      {Ease::OutQuad, 0.25f, kS, 0, 0.4375},
      {Ease::InOutCubic, 0.25f, kS, 0, 0.0625},
      {Ease::InBack, 0.5f, kS, 0, -0.0876975},
      {Ease::OutBack, 0.5f, 1.0f, 0, 1.0},  // overshoot 1: (−0.5)²·(2·−0.5 + 1) + 1
      {Ease::OutBounce, 0.25f, kS, 0, 0.47265625},
      {Ease::OutBounce, 0.5f, kS, 0, 0.765625},
      {Ease::OutBounce, 0.75f, kS, 0, 0.97265625},
      {Ease::OutElastic, 0.5f, 1.0f, 0.3f, 1.015625},
      {Ease::InElastic, 0.5f, 1.0f, 0.3f, -0.015625},
      {Ease::OutElastic, 0.5f, 1.0f, 0, 1.015625},  // period 0 picks 0.3
      {Ease::InExpo, 0.5f, kS, 0, 1.0 / 32},
      {Ease::OutSine, 1.0f / 3, kS, 0, 0.5},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("ease " + std::to_string(static_cast<int>(r.ease)) + " t " + std::to_string(r.t));
    EXPECT_NEAR(Evaluate(r.ease, r.t, r.amp, r.period), r.expected, 2e-6);
  }
}

TEST(EaseTest, FlashCurves) {
  // Two flashes (the default 1.70158 rounds to 2): end, back to the start, end again.
  struct Row {
    Ease ease;
    float t, amp, period;
    double expected;
  };
  const Row rows[] = {
      {Ease::Flash, 0.25f, kS, 0, 0.75},     {Ease::Flash, 1.0f / 3, kS, 0, 1.0},
      {Ease::Flash, 0.5f, kS, 0, 0.5},       {Ease::Flash, 2.0f / 3, kS, 0, 0.0},
      {Ease::Flash, 0.75f, kS, 0, 0.25},     {Ease::InFlash, 0.25f, kS, 0, 0.1875},
      {Ease::InFlash, 0.5f, kS, 0, 0.75},    {Ease::InFlash, 0.75f, kS, 0, 0.3125},
      {Ease::OutFlash, 0.25f, kS, 0, 0.6875}, {Ease::OutFlash, 0.5f, kS, 0, 0.25},
      {Ease::OutFlash, 0.75f, kS, 0, 0.8125}, {Ease::InOutFlash, 0.25f, kS, 0, 0.375},
      {Ease::InOutFlash, 0.5f, kS, 0, 0.5},  {Ease::InOutFlash, 0.75f, kS, 0, 0.625},
      // Three flashes: at the end after 1/5 of the way, at the start after 2/5.
      {Ease::Flash, 0.2f, 3, 0, 1.0},        {Ease::Flash, 0.4f, 3, 0, 0.0},
      // Period 1 fades the flashes out toward the end, -1 fades them in from the start.
      {Ease::Flash, 2.0f / 3, 2, 1, 4.0 / 9}, {Ease::Flash, 1.0f / 3, 2, -1, 5.0 / 9},
      {Ease::Flash, 0.999f, 2, 1, 0.999},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("ease " + std::to_string(static_cast<int>(r.ease)) + " t " + std::to_string(r.t) +
                 " amp " + std::to_string(r.amp) + " period " + std::to_string(r.period));
    EXPECT_NEAR(Evaluate(r.ease, r.t, r.amp, r.period), r.expected, 1e-5);
  }
}

TEST(EaseTest, OneFlashIsItsBaseCurve) {
  const std::pair<Ease, Ease> pairs[] = {{Ease::Flash, Ease::Linear},
                                         {Ease::InFlash, Ease::InQuad},
                                         {Ease::OutFlash, Ease::OutQuad},
                                         {Ease::InOutFlash, Ease::InOutQuad}};
  for (auto [flash, base] : pairs) {
    for (float t : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) {
      EXPECT_NEAR(Evaluate(flash, t, 1, 0), Evaluate(base, t), 1e-6) << static_cast<int>(flash);
    }
  }
}

TEST(EaseTest, FlashStaysBetweenStartAndEnd) {
  for (Ease e : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
    for (float period : {-1.0f, -0.3f, 0.0f, 0.6f, 1.0f}) {
      for (int i = 0; i <= 200; ++i) {
        const float v = Evaluate(e, i / 200.0f, 5, period);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
      }
    }
  }
}

}  // namespace
}  // namespace vx
