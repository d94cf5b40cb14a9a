#pragma once
// Frame-stepped routines as C++20 coroutines:
//
//   Routine Blink(Image* img) {
//     co_await WaitSeconds(0.5f);          // scaled game time
//     co_await WaitSecondsRealtime(1.0f);  // unscaled time
//     co_await WaitUntil([&] { return ready; });
//     co_await NextFrame();
//     co_await Other();                    // runs a nested routine to its end
//   }
//
// A started routine runs at once up to its first wait. Waits are checked once per frame after
// the updates, never in the frame in which they began.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace vx {

using RoutineId = std::uint64_t;

struct RoutineWait {
  enum class Kind { None, NextFrame, Scaled, Unscaled, Until } kind = Kind::None;
  double until = 0;                 ///< target time for Scaled/Unscaled
  std::function<bool()> predicate;  ///< for Until
  std::int64_t frame = 0;           ///< frame in which the wait began
};

struct RoutineEntry;

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Awaiting a routine runs it as a child and resumes the caller when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Base of the plain waits: records itself on the running routine and returns to the scheduler.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Resumes in the next frame.
WaitAwaiter NextFrame();
/// Resumes once `seconds` of scaled game time have passed (time scale 0 freezes it).
WaitAwaiter WaitSeconds(float seconds);
/// Resumes once `seconds` of unscaled time have passed.
WaitAwaiter WaitSecondsRealtime(float seconds);
/// Resumes in the first later frame in which `predicate` is true.
WaitAwaiter WaitUntil(std::function<bool()> predicate);
/// Resumes in the first later frame in which `predicate` is false.
WaitAwaiter WaitWhile(std::function<bool()> predicate);

}  // namespace vx
