#pragma once
#include <cstddef>

namespace vx {

class Object;
class Tween;

/// Runs every live tween once per frame; owned by the engine. Tweens made during the update
/// (by callbacks) first move in the next frame; killed ones are freed after the update.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Update(float deltaTime, float unscaledDeltaTime);
  /// Drops every tween without callbacks.
  void Clear();
  /// Live (not killed) tweens.
  std::size_t Count() const;

  /// Takes ownership of a new tween.
  void Adopt(Tween* tween);
  void KillTarget(const Object* target, bool complete);
  void CompleteTarget(const Object* target);
  bool IsTweening(const Object* target) const;

  static TweenManager* current;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  friend class Tween;
  void OnDied();
  void Compact();

  Impl* impl_;
};

}  // namespace vx
