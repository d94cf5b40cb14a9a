#pragma once
// Tweens: values animated over time toward an end value, created through their target and run
// by the engine's TweenManager once per frame (after routines, before LateUpdate).
//
//   Tween::DOScale(button, 1.1f, 0.3f).SetEase(Ease::OutSine).SetLoops(4, LoopType::Yoyo)
//       .OnComplete([this] { Pulse(); });
//
// Defaults: ease out-quad (overshoot/amplitude 1.70158, period 0), scaled time, one loop,
// killed when complete. A tween waits out its delay, then reads its start value (OnStart), and
// plays. A tween whose target was destroyed dies silently at its next update: no callback runs.
// Callbacks may start, complete or kill any tween, their own included.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <type_traits>

namespace vx {

class GameObject;
class TweenHandle;
class TweenManager;

enum class LoopType {
  Restart,      ///< every loop runs from the start value to the end value
  Yoyo,         ///< odd loops run back from the end to the start along the same curve
  Incremental,  ///< every loop continues from where the previous one ended
};

enum class ShakeRandomness {
  Full,      ///< each swing deviates up to `randomness` degrees from straight back
  Harmonic,  ///< deviations are smoothed from swing to swing: a steadier back-and-forth
};

/// How DOMove reads and writes an object's world position. Until the canvas layer registers its
/// own, the world position is the transform's localPosition (exact for root objects).
struct WorldPositionAccess {
  Vec3 (*get)(GameObject& obj) = nullptr;
  void (*set)(GameObject& obj, Vec3 position) = nullptr;
};

/// A running tween. Only the TweenManager owns tweens; game code holds a TweenHandle, which
/// reads as inactive once the tween is killed. Subclasses supply Startup/Apply (see ValueTween).
class Tween : public Object {
 public:
  ~Tween() override;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- Generic makers. `target` (an object or a component, may be null) ties the tween's life
  // to it; getter and setter are only called while it is alive. ----

  /// Tweens the value behind getter/setter to `endValue`. T (taken from `endValue`, or given):
  /// float, int, Vec2, Vec3, Color. Ints are rounded to the nearest.
  template <class T>
  static TweenHandle To(Object* target, std::type_identity_t<std::function<T()>> getter,
                        std::type_identity_t<std::function<void(T)>> setter, T endValue,
                        float duration);
  /// Tweens only the alpha of a colour; r, g, b are read fresh on every step.
  static TweenHandle ToAlpha(Object* target, std::function<Color()> getter,
                             std::function<void(Color)> setter, float endAlpha, float duration);
  /// Calls `onUpdate` with a value running from `from` to `to`.
  static TweenHandle ToFloat(Object* target, float from, float to, float duration,
                             std::function<void(float)> onUpdate);
  /// Calls `callback` (the tween's OnComplete) after `delay` seconds.
  static TweenHandle DelayedCall(Object* target, float delay, std::function<void()> callback,
                                 bool unscaled = false);

  // ---- Transform makers ----
  static TweenHandle DOMove(GameObject* target, Vec3 endValue, float duration);
  static TweenHandle DOMoveX(GameObject* target, float endValue, float duration);
  static TweenHandle DOMoveY(GameObject* target, float endValue, float duration);
  static TweenHandle DOLocalMove(GameObject* target, Vec3 endValue, float duration);
  static TweenHandle DOLocalMoveX(GameObject* target, float endValue, float duration);
  static TweenHandle DOLocalMoveY(GameObject* target, float endValue, float duration);
  static TweenHandle DOAnchorPos(GameObject* target, Vec2 endValue, float duration);
  static TweenHandle DOAnchorPosX(GameObject* target, float endValue, float duration);
  static TweenHandle DOAnchorPosY(GameObject* target, float endValue, float duration);
  /// Uniform scale (x, y and z).
  static TweenHandle DOScale(GameObject* target, float endValue, float duration);
  static TweenHandle DOScale(GameObject* target, Vec3 endValue, float duration);
  static TweenHandle DOSizeDelta(GameObject* target, Vec2 endValue, float duration);
  /// Rotation in degrees around z.
  static TweenHandle DORotate(GameObject* target, float endDegrees, float duration);

  // ---- Shakes: swing around the start value `vibrato` times a second, in the XY plane, and
  // end exactly on it. `randomness` (0..180 degrees) bends each swing away from straight back;
  // `fadeOut` shrinks the swings to nothing by the end. Random draws come from vx::Random. ----
  static TweenHandle DOShakePosition(GameObject* target, float duration, Vec3 strength,
                                     int vibrato = 10, float randomness = 90, bool snapping = false,
                                     bool fadeOut = true,
                                     ShakeRandomness mode = ShakeRandomness::Full);
  static TweenHandle DOShakePosition(GameObject* target, float duration, float strength = 1,
                                     int vibrato = 10, float randomness = 90, bool snapping = false,
                                     bool fadeOut = true,
                                     ShakeRandomness mode = ShakeRandomness::Full);
  static TweenHandle DOShakeScale(GameObject* target, float duration, float strength = 1,
                                  int vibrato = 10, float randomness = 90, bool fadeOut = true,
                                  ShakeRandomness mode = ShakeRandomness::Full);
  /// Strength in degrees.
  static TweenHandle DOShakeRotation(GameObject* target, float duration, float strength = 90,
                                     int vibrato = 10, float randomness = 90, bool fadeOut = true,
                                     ShakeRandomness mode = ShakeRandomness::Full);

  /// Hands a newly made tween (of any Tween subclass) to the running engine's manager, which owns
  /// it from now on; an empty handle (and an error line) when no engine runs.
  static TweenHandle Launch(Tween* tween);

  /// Registers the world-position accessor DOMove uses; null members restore the default.
  static void SetWorldPositionAccess(WorldPositionAccess access);
  static const WorldPositionAccess& worldPositionAccess();

  // ---- Operations on every tween made with exactly this target (an object's tweens do not
  // include those of its components or children) ----
  /// Kills them; with `complete` they first jump to their end (firing OnComplete).
  static void Kill(const Object* target, bool complete = false);
  static void Complete(const Object* target);
  static bool IsTweening(const Object* target);

  // ---- State ----
  bool IsActive() const { return !killed_; }
  /// Active, not paused and not yet complete (a tween waiting out its delay is playing).
  bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
  bool IsComplete() const { return complete_; }
  /// Seconds played, delay excluded, all loops counted.
  float Elapsed() const { return static_cast<float>(elapsed_); }
  /// Length of one loop in seconds.
  float Duration() const { return duration_; }
  int CompletedLoops() const { return static_cast<int>(completedLoops_); }
  Object* target() const { return target_.Get(); }

  // ---- Operations (no effect once killed) ----
  void Kill(bool complete = false);
  /// Jumps to the end, firing the callbacks a normal finish fires. No effect on infinite loops.
  void Complete();
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  /// Back to the start value, delay included, and plays.
  void Restart();

 protected:
  Tween(Object* target, float duration);

  /// Reads start values; runs once, when the tween first plays.
  virtual void Startup() {}
  /// Writes the value for eased progress `eased` of loop `loop` (0-based).
  virtual void Apply(float eased, std::int64_t loop) = 0;
  /// Turns the tween around: from the given value (or current + value) to the current value.
  virtual void MakeFrom(bool /*relative*/) {}
  bool relative() const { return relative_; }
  LoopType loopType() const { return loopType_; }
  bool TargetAlive() const { return !hasTarget_ || target_.Get() != nullptr; }

  /// Moves the tween to `elapsed` seconds (delay excluded) and fires what that passes.
  void GotoElapsed(double elapsed);
  /// Startup plus OnStart; false when a callback ended the tween.
  bool Begin();
  /// Kills without callbacks beyond OnKill (and without that one when `notify` is false).
  void Die(bool notify);
  double FullDuration() const;

 private:
  friend class TweenHandle;
  friend class TweenManager;

  void Advance(float dt);
  float EasedProgress(float linear) const;
  /// Runs `fn`; false when that ended this step (kill, restart, jump) or destroyed the target.
  bool Fire(std::function<void()>& slot, std::uint32_t step);

  Handle<Object> target_;
  bool hasTarget_ = false;
  TweenManager* manager_ = nullptr;

  float duration_ = 0;
  float delay_ = 0;
  double delayElapsed_ = 0;
  double elapsed_ = 0;
  int loops_ = 1;  ///< -1: forever
  LoopType loopType_ = LoopType::Restart;
  std::int64_t completedLoops_ = 0;

  Ease ease_ = Ease::OutQuad;
  float overshoot_ = kDefaultOvershoot;
  float period_ = 0;
  std::function<float(float)> customEase_;

  bool unscaled_ = false;
  bool autoKill_ = true;
  bool relative_ = false;
  bool paused_ = false;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  /// Bumped by every jump; a callback that moves its own tween ends the outer step.
  std::uint32_t step_ = 0;

  std::function<void()> onStart_;
  std::function<void()> onUpdate_;
  std::function<void()> onStepComplete_;
  std::function<void()> onComplete_;
  std::function<void()> onKill_;
};

}  // namespace vx

#include "platform/tween/TweenHandle.h"
