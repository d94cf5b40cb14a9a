#include "platform/tween/TweenHandle.h"

#include "platform/tween/Tween.h"

namespace vx {

TweenHandle::TweenHandle(Tween* tween) : tween_(tween) {}

Tween* TweenHandle::get() const { return tween_.Get(); }

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (Tween* t = get()) t->delay_ = seconds < 0 ? 0 : seconds;
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (Tween* t = get()) {
    t->ease_ = ease;
    t->overshoot_ = overshootOrAmplitude;
    t->period_ = period;
    t->customEase_ = nullptr;
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(std::function<float(float)> curve) {
  if (Tween* t = get()) t->customEase_ = std::move(curve);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (Tween* t = get()) {
    t->loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    t->loopType_ = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops) {
  if (Tween* t = get()) return SetLoops(loops, t->loopType_);
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
  if (Tween* t = get()) t->unscaled_ = unscaled;
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (Tween* t = get()) t->relative_ = relative;
  return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
  if (Tween* t = get()) t->autoKill_ = autoKill;
  return *this;
}

TweenHandle& TweenHandle::From(bool relative) {
  if (Tween* t = get(); t && !t->started_ && t->TargetAlive()) t->MakeFrom(relative);
  return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
  if (Tween* t = get()) t->onStart_ = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (Tween* t = get()) t->onUpdate_ = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
  if (Tween* t = get()) t->onStepComplete_ = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (Tween* t = get()) t->onComplete_ = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
  if (Tween* t = get()) t->onKill_ = std::move(fn);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  if (Tween* t = get()) t->Kill(complete);
}
void TweenHandle::Complete() {
  if (Tween* t = get()) t->Complete();
}
void TweenHandle::Pause() {
  if (Tween* t = get()) t->Pause();
}
void TweenHandle::Play() {
  if (Tween* t = get()) t->Play();
}
void TweenHandle::Restart() {
  if (Tween* t = get()) t->Restart();
}

bool TweenHandle::IsActive() const { return get() != nullptr; }
bool TweenHandle::IsPlaying() const {
  Tween* t = get();
  return t && t->IsPlaying();
}
bool TweenHandle::IsComplete() const {
  Tween* t = get();
  return t && t->IsComplete();
}
float TweenHandle::Elapsed() const {
  Tween* t = get();
  return t ? t->Elapsed() : 0;
}
float TweenHandle::Duration() const {
  Tween* t = get();
  return t ? t->Duration() : 0;
}
int TweenHandle::CompletedLoops() const {
  Tween* t = get();
  return t ? t->CompletedLoops() : 0;
}

}  // namespace vx
