#pragma once
// Game code's reference to a tween. Safe to keep and use after the tween ended: every call on
// an inactive handle does nothing and the queries read false / 0. Setters return the handle so
// that they chain; store the handle by value.
#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"

#include <functional>

namespace vx {

class Tween;
enum class LoopType;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(Tween* tween);

  /// The tween while it is active, else null.
  Tween* get() const;
  explicit operator bool() const { return IsActive(); }
  bool operator==(const TweenHandle& o) const { return get() == o.get(); }

  // ---- Settings (before the tween starts, except callbacks and pause) ----
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);
  /// A curve of our own: linear progress 0..1 in, eased progress out.
  TweenHandle& SetEase(std::function<float(float)> curve);
  /// `loops` = -1 loops forever.
  TweenHandle& SetLoops(int loops, LoopType type);
  TweenHandle& SetLoops(int loops);
  /// Unscaled tweens keep running while the time scale is 0.
  TweenHandle& SetUpdate(bool unscaled);
  /// The end value counts from the start value (end = start + value).
  TweenHandle& SetRelative(bool relative = true);
  /// Off: a finished tween stays active (complete, not playing) until killed.
  TweenHandle& SetAutoKill(bool autoKill);
  /// Runs from the given value (or current + value when `relative`) to the current value; the
  /// target jumps to the start at once, before any delay.
  TweenHandle& From(bool relative = false);

  TweenHandle& OnStart(std::function<void()> fn);
  TweenHandle& OnUpdate(std::function<void()> fn);
  /// After each loop, the last one included.
  TweenHandle& OnStepComplete(std::function<void()> fn);
  TweenHandle& OnComplete(std::function<void()> fn);
  /// When the tween is killed, by hand or after completing; not when its target died.
  TweenHandle& OnKill(std::function<void()> fn);

  // ---- Operations ----
  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();
  void Restart();

  // ---- Queries ----
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  float Elapsed() const;
  float Duration() const;
  int CompletedLoops() const;

 private:
  Handle<Tween> tween_;
};

}  // namespace vx
