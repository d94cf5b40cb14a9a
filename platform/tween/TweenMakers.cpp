// The makers of Tween: generic value tweens, delayed calls and the transform shortcuts.
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/ValueTween.h"

namespace vx {
namespace {

/// A tween that only takes time: delayed calls.
class IntervalTween final : public Tween {
 public:
  IntervalTween(Object* target, float duration) : Tween(target, duration) {}

 protected:
  void Apply(float, std::int64_t) override {}
};

Vec3 LocalPosition(GameObject& obj) { return obj.transform().localPosition; }
void SetLocalPosition(GameObject& obj, Vec3 p) { obj.transform().localPosition = p; }

WorldPositionAccess& WorldAccess() {
  static WorldPositionAccess access{&LocalPosition, &SetLocalPosition};
  return access;
}

template <class T>
TweenHandle Make(Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                 float duration) {
  return Tween::Launch(new ValueTween<T>(target, std::move(getter), std::move(setter), end, duration));
}

TweenHandle NoTarget(const char* maker) {
  Log::Error("[Tween] {} without a target object; nothing tweened", maker);
  return {};
}

}  // namespace

template <class T>
TweenHandle Tween::To(Object* target, std::type_identity_t<std::function<T()>> getter,
                      std::type_identity_t<std::function<void(T)>> setter, T endValue,
                      float duration) {
  return Make<T>(target, std::move(getter), std::move(setter), endValue, duration);
}

template TweenHandle Tween::To<float>(Object*, std::function<float()>, std::function<void(float)>,
                                      float, float);
template TweenHandle Tween::To<int>(Object*, std::function<int()>, std::function<void(int)>, int,
                                    float);
template TweenHandle Tween::To<Vec2>(Object*, std::function<Vec2()>, std::function<void(Vec2)>,
                                     Vec2, float);
template TweenHandle Tween::To<Vec3>(Object*, std::function<Vec3()>, std::function<void(Vec3)>,
                                     Vec3, float);
template TweenHandle Tween::To<Color>(Object*, std::function<Color()>, std::function<void(Color)>,
                                      Color, float);

TweenHandle Tween::ToAlpha(Object* target, std::function<Color()> getter,
                           std::function<void(Color)> setter, float endAlpha, float duration) {
  auto get = [getter] { return getter ? getter().a : 0.0f; };
  auto set = [getter, setter](float a) {
    if (!getter || !setter) return;
    Color c = getter();
    c.a = a;
    setter(c);
  };
  return Make<float>(target, get, set, endAlpha, duration);
}

TweenHandle Tween::ToFloat(Object* target, float from, float to, float duration,
                           std::function<void(float)> onUpdate) {
  return Make<float>(target, [from] { return from; }, std::move(onUpdate), to, duration);
}

TweenHandle Tween::DelayedCall(Object* target, float delay, std::function<void()> callback,
                               bool unscaled) {
  return Launch(new IntervalTween(target, delay))
      .SetEase(Ease::Linear)
      .SetUpdate(unscaled)
      .OnComplete(std::move(callback));
}

// ---------------------------------------------------------------------------------------------
// Transform makers. The lambdas hold the raw object: a tween only calls them while its target
// is alive.

void Tween::SetWorldPositionAccess(WorldPositionAccess access) {
  WorldAccess() = {access.get ? access.get : &LocalPosition, access.set ? access.set : &SetLocalPosition};
}

const WorldPositionAccess& Tween::worldPositionAccess() { return WorldAccess(); }

TweenHandle Tween::DOMove(GameObject* target, Vec3 endValue, float duration) {
  if (!target) return NoTarget("DOMove");
  return Make<Vec3>(
      target, [target] { return WorldAccess().get(*target); },
      [target](Vec3 v) { WorldAccess().set(*target, v); }, endValue, duration);
}

TweenHandle Tween::DOMoveX(GameObject* target, float endValue, float duration) {
  if (!target) return NoTarget("DOMoveX");
  return Make<float>(
      target, [target] { return WorldAccess().get(*target).x; },
      [target](float x) {
        Vec3 p = WorldAccess().get(*target);
        p.x = x;
        WorldAccess().set(*target, p);
      },
      endValue, duration);
}

TweenHandle Tween::DOMoveY(GameObject* target, float endValue, float duration) {
  if (!target) return NoTarget("DOMoveY");
  return Make<float>(
      target, [target] { return WorldAccess().get(*target).y; },
      [target](float y) {
        Vec3 p = WorldAccess().get(*target);
        p.y = y;
        WorldAccess().set(*target, p);
      },
      endValue, duration);
}

TweenHandle Tween::DOLocalMove(GameObject* target, Vec3 endValue, float duration) {
  if (!target) return NoTarget("DOLocalMove");
  return Make<Vec3>(
      target, [target] { return target->transform().localPosition; },
      [target](Vec3 v) { target->transform().localPosition = v; }, endValue, duration);
}

TweenHandle Tween::DOLocalMoveX(GameObject* target, float endValue, float duration) {
  if (!target) return NoTarget("DOLocalMoveX");
  return Make<float>(
      target, [target] { return target->transform().localPosition.x; },
      [target](float x) { target->transform().localPosition.x = x; }, endValue, duration);
}

TweenHandle Tween::DOLocalMoveY(GameObject* target, float endValue, float duration) {
  if (!target) return NoTarget("DOLocalMoveY");
  return Make<float>(
      target, [target] { return target->transform().localPosition.y; },
      [target](float y) { target->transform().localPosition.y = y; }, endValue, duration);
}

TweenHandle Tween::DOAnchorPos(GameObject* target, Vec2 endValue, float duration) {
  if (!target) return NoTarget("DOAnchorPos");
  return Make<Vec2>(
      target, [target] { return target->transform().anchoredPosition; },
      [target](Vec2 v) { target->transform().anchoredPosition = v; }, endValue, duration);
}

TweenHandle Tween::DOAnchorPosX(GameObject* target, float endValue, float duration) {
  if (!target) return NoTarget("DOAnchorPosX");
  return Make<float>(
      target, [target] { return target->transform().anchoredPosition.x; },
      [target](float x) { target->transform().anchoredPosition.x = x; }, endValue, duration);
}

TweenHandle Tween::DOAnchorPosY(GameObject* target, float endValue, float duration) {
  if (!target) return NoTarget("DOAnchorPosY");
  return Make<float>(
      target, [target] { return target->transform().anchoredPosition.y; },
      [target](float y) { target->transform().anchoredPosition.y = y; }, endValue, duration);
}

TweenHandle Tween::DOScale(GameObject* target, float endValue, float duration) {
  return DOScale(target, Vec3{endValue, endValue, endValue}, duration);
}

TweenHandle Tween::DOScale(GameObject* target, Vec3 endValue, float duration) {
  if (!target) return NoTarget("DOScale");
  return Make<Vec3>(
      target, [target] { return target->transform().localScale; },
      [target](Vec3 v) { target->transform().localScale = v; }, endValue, duration);
}

TweenHandle Tween::DOSizeDelta(GameObject* target, Vec2 endValue, float duration) {
  if (!target) return NoTarget("DOSizeDelta");
  return Make<Vec2>(
      target, [target] { return target->transform().sizeDelta; },
      [target](Vec2 v) { target->transform().sizeDelta = v; }, endValue, duration);
}

TweenHandle Tween::DORotate(GameObject* target, float endDegrees, float duration) {
  if (!target) return NoTarget("DORotate");
  return Make<float>(
      target, [target] { return target->transform().rotation; },
      [target](float r) { target->transform().rotation = r; }, endDegrees, duration);
}

// ---------------------------------------------------------------------------------------------
// Shakes

TweenHandle Tween::DOShakePosition(GameObject* target, float duration, Vec3 strength, int vibrato,
                                   float randomness, bool snapping, bool fadeOut,
                                   ShakeRandomness mode) {
  if (!target) return NoTarget("DOShakePosition");
  return Launch(new ShakeTween(target, ShakeTween::Field::Position, duration, strength, vibrato,
                               randomness, snapping, fadeOut, mode));
}

TweenHandle Tween::DOShakePosition(GameObject* target, float duration, float strength, int vibrato,
                                   float randomness, bool snapping, bool fadeOut,
                                   ShakeRandomness mode) {
  return DOShakePosition(target, duration, Vec3{strength, strength, strength}, vibrato, randomness,
                         snapping, fadeOut, mode);
}

TweenHandle Tween::DOShakeScale(GameObject* target, float duration, float strength, int vibrato,
                                float randomness, bool fadeOut, ShakeRandomness mode) {
  if (!target) return NoTarget("DOShakeScale");
  return Launch(new ShakeTween(target, ShakeTween::Field::Scale, duration,
                               Vec3{strength, strength, strength}, vibrato, randomness, false,
                               fadeOut, mode));
}

TweenHandle Tween::DOShakeRotation(GameObject* target, float duration, float strength, int vibrato,
                                   float randomness, bool fadeOut, ShakeRandomness mode) {
  if (!target) return NoTarget("DOShakeRotation");
  return Launch(new ShakeTween(target, ShakeTween::Field::Rotation, duration,
                               Vec3{strength, strength, strength}, vibrato, randomness, false,
                               fadeOut, mode));
}

}  // namespace vx
