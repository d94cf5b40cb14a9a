#include "platform/core/Component.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace vx {

Component::~Component() { MarkDead(); }

RectTransform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (value && !enabledCalled_) {
    enabledCalled_ = true;
    OnEnable();
    Engine::Current().QueueStart(this);
  } else if (!value && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
    StopAllRoutines();
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled()) return 0;  // an inactive owner could never be resumed
  return Engine::Current().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) {
  if (auto* e = Engine::CurrentOrNull()) e->routines().Stop(id);
}

void Component::StopAllRoutines() {
  invokes_.clear();
  if (auto* e = Engine::CurrentOrNull()) e->routines().StopAllOf(this);
}

namespace {
Routine DelayedCall(float delay, std::function<void()> fn) {
  co_await WaitSeconds(delay);
  fn();
}
Routine RepeatingCall(float delay, float interval, std::function<void()> fn) {
  co_await WaitSeconds(delay);
  for (;;) {
    fn();
    co_await WaitSeconds(interval);
  }
}
}  // namespace

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
  const RoutineId id = StartRoutine(DelayedCall(delay, std::move(fn)));
  if (id) invokes_.push_back({std::move(name), id});
}

void Component::InvokeRepeating(std::string name, float delay, float interval, std::function<void()> fn) {
  const RoutineId id = StartRoutine(RepeatingCall(delay, interval, std::move(fn)));
  if (id) invokes_.push_back({std::move(name), id});
}

void Component::CancelInvoke(std::string_view name) {
  auto* e = Engine::CurrentOrNull();
  for (auto& inv : invokes_) {
    if (inv.name == name && e) e->routines().Stop(inv.routine);
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [&](const InvokeEntry& inv) { return inv.name == name; }),
                 invokes_.end());
}

void Component::CancelInvoke() {
  auto* e = Engine::CurrentOrNull();
  for (auto& inv : invokes_) {
    if (e) e->routines().Stop(inv.routine);
  }
  invokes_.clear();
}

bool Component::IsInvoking(std::string_view name) const {
  auto* e = Engine::CurrentOrNull();
  return e && std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& inv) {
           return inv.name == name && e->routines().IsRunning(inv.routine);
         });
}

}  // namespace vx
