#include "platform/routine/Routine.h"

#include "platform/log/Log.h"
#include "platform/routine/RoutineScheduler.h"

#include <exception>

namespace vx {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.entry && p.parent && !p.entry->finished) {
    p.entry->current = p.parent;
    return p.parent;
  }
  if (p.entry) p.entry->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // A throwing routine ends its whole chain; the error must not cross the frame loop.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("[Routine] routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("[Routine] routine ended by an unknown exception");
  }
  if (entry) entry->finished = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  auto& child = handle_.promise();
  child.parent = caller;
  child.entry = caller.promise().entry;
  if (child.entry) child.entry->current = handle_;
  return handle_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  auto* entry = h.promise().entry;
  if (!entry) return;
  entry->wait = std::move(wait);
  entry->wait.frame = RoutineScheduler::current ? RoutineScheduler::current->frame : 0;
}

namespace {
double Now() { return RoutineScheduler::current ? RoutineScheduler::current->now : 0.0; }
double UnscaledNow() {
  return RoutineScheduler::current ? RoutineScheduler::current->unscaledNow : 0.0;
}
}  // namespace

WaitAwaiter NextFrame() { return WaitAwaiter{{RoutineWait::Kind::NextFrame, 0, {}, 0}}; }

WaitAwaiter WaitSeconds(float seconds) {
  return WaitAwaiter{{RoutineWait::Kind::Scaled, Now() + seconds, {}, 0}};
}

WaitAwaiter WaitSecondsRealtime(float seconds) {
  return WaitAwaiter{{RoutineWait::Kind::Unscaled, UnscaledNow() + seconds, {}, 0}};
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return WaitAwaiter{{RoutineWait::Kind::Until, 0, std::move(predicate), 0}};
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  return WaitUntil([p = std::move(predicate)] { return !p(); });
}

}  // namespace vx
