#include "platform/tween/Tween.h"

#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"

#include <cmath>
#include <limits>

namespace vx {

Tween::Tween(Object* target, float duration)
    : target_(target), hasTarget_(target != nullptr), duration_(duration < 0 ? 0 : duration) {}

Tween::~Tween() = default;

TweenHandle Tween::Launch(Tween* tween) {
  TweenManager* manager = TweenManager::current;
  if (!manager) {
    Log::Error("[Tween] no engine is running; tween dropped");
    delete tween;
    return {};
  }
  tween->manager_ = manager;
  manager->Adopt(tween);
  return TweenHandle(tween);
}

double Tween::FullDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration_) * loops_;
}

float Tween::EasedProgress(float linear) const {
  if (customEase_) return customEase_(linear);
  return Evaluate(ease_, linear, overshoot_, period_);
}

bool Tween::Fire(std::function<void()>& slot, std::uint32_t step) {
  if (slot) {
    // Run a moved-out copy: the callback may replace its own slot, and a jump it makes must
    // not run the same callback again inside it.
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    fn();
    if (!slot) slot = std::move(fn);
  }
  if (killed_ || step_ != step) return false;
  if (!TargetAlive()) {
    Die(false);
    return false;
  }
  return true;
}

bool Tween::Begin() {
  started_ = true;
  const std::uint32_t step = ++step_;
  Startup();
  return Fire(onStart_, step);
}

void Tween::Advance(float dt) {
  if (killed_ || paused_ || complete_) return;
  if (!TargetAlive()) {
    Die(false);
    return;
  }
  double t = dt;
  if (delayElapsed_ < delay_) {
    delayElapsed_ += t;
    if (delayElapsed_ < delay_) return;
    t = delayElapsed_ - delay_;
    delayElapsed_ = delay_;
  } else if (started_ && t <= 0) {
    return;  // frozen time: nothing moves, nothing to report
  }
  if (!started_ && !Begin()) return;
  GotoElapsed(elapsed_ + t);
}

void Tween::GotoElapsed(double elapsed) {
  const std::uint32_t step = ++step_;
  const double full = FullDuration();
  bool finished = false;
  std::int64_t loop = 0;
  float linear = 0;
  if (elapsed < 0) elapsed = 0;
  if (duration_ <= 0 || elapsed >= full) {
    finished = loops_ >= 0 || duration_ <= 0;
    elapsed = duration_ <= 0 ? 0 : full;
    loop = loops_ > 0 ? loops_ - 1 : 0;
    linear = 1;
  } else {
    loop = static_cast<std::int64_t>(std::floor(elapsed / duration_));
    linear = static_cast<float>((elapsed - static_cast<double>(loop) * duration_) / duration_);
  }
  elapsed_ = elapsed;
  const std::int64_t before = completedLoops_;
  completedLoops_ = finished ? std::max<std::int64_t>(loops_, 1) : loop;

  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) linear = 1 - linear;
  Apply(EasedProgress(linear), loop);

  if (!Fire(onUpdate_, step)) return;
  if (completedLoops_ > before && !Fire(onStepComplete_, step)) return;
  if (!finished) return;
  complete_ = true;
  if (!Fire(onComplete_, step)) return;
  if (autoKill_) Die(true);
}

void Tween::Die(bool notify) {
  if (killed_) return;
  killed_ = true;
  ++step_;
  MarkDead();
  if (manager_) manager_->OnDied();
  if (notify && onKill_ && TargetAlive()) {
    std::function<void()> fn = std::move(onKill_);  // fires once; frees its captures after
    fn();
  }
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    Complete();
    if (killed_) return;
  }
  Die(true);
}

void Tween::Complete() {
  if (killed_ || complete_ || loops_ < 0) return;
  if (!TargetAlive()) {
    Die(false);
    return;
  }
  delayElapsed_ = delay_;
  if (!started_ && !Begin()) return;
  GotoElapsed(FullDuration());
}

void Tween::Restart() {
  if (killed_) return;
  ++step_;
  delayElapsed_ = 0;
  elapsed_ = 0;
  completedLoops_ = 0;
  complete_ = false;
  paused_ = false;
  if (started_ && TargetAlive()) Apply(EasedProgress(0), 0);
}

// ---------------------------------------------------------------------------------------------
// Operations on a target's tweens

void Tween::Kill(const Object* target, bool complete) {
  if (TweenManager::current && target) TweenManager::current->KillTarget(target, complete);
}

void Tween::Complete(const Object* target) {
  if (TweenManager::current && target) TweenManager::current->CompleteTarget(target);
}

bool Tween::IsTweening(const Object* target) {
  return TweenManager::current && target && TweenManager::current->IsTweening(target);
}

}  // namespace vx
