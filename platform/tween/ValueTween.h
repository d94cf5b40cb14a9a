#pragma once
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace vx {

/// Arithmetic the value tweens need, for each value type they support.
namespace tween_math {
inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Sub(float a, float b) { return a - b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Scale(float a, float s) { return a * s; }
inline Vec2 Scale(Vec2 a, float s) { return a * s; }
inline Vec3 Scale(Vec3 a, float s) { return a * s; }
inline Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
}  // namespace tween_math

/// Tweens one value read and written through a getter and a setter.
template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(Object* target, std::function<T()> getter, std::function<void(T)> setter, T endValue,
             float duration)
      : Tween(target, duration), get_(std::move(getter)), set_(std::move(setter)), end_(endValue) {}

 protected:
  void Startup() override {
    if (fixed_) return;
    start_ = get_ ? get_() : T{};
    if (relative()) end_ = Plus(start_, end_);
  }

  void Apply(float eased, std::int64_t loop) override {
    if (!set_) return;
    if constexpr (std::is_same_v<T, int>) {
      double change = static_cast<double>(end_) - start_;
      double v = start_ + change * eased;
      if (loopType() == LoopType::Incremental) v += change * static_cast<double>(loop);
      set_(static_cast<int>(std::lround(v)));
    } else {
      const T change = tween_math::Sub(end_, start_);
      T v = tween_math::Add(start_, tween_math::Scale(change, eased));
      if (loopType() == LoopType::Incremental) {
        v = tween_math::Add(v, tween_math::Scale(change, static_cast<float>(loop)));
      }
      set_(v);
    }
  }

  void MakeFrom(bool relative) override {
    const T current = get_ ? get_() : T{};
    start_ = relative ? Plus(current, end_) : end_;
    end_ = current;
    fixed_ = true;
    if (set_) set_(start_);
  }

 private:
  static T Plus(T a, T b) {
    if constexpr (std::is_same_v<T, int>) {
      return a + b;
    } else {
      return tween_math::Add(a, b);
    }
  }

  std::function<T()> get_;
  std::function<void(T)> set_;
  T start_{};
  T end_{};
  bool fixed_ = false;  ///< start and end set by From(); the start is not read again
};

}  // namespace vx
