#include "platform/sdk/ads/SimulatedSdkPump.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/routine/Routine.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <exception>

namespace vx {

namespace {

struct RunningFlag {
  std::shared_ptr<bool> flag;
  ~RunningFlag() { *flag = false; }
};

Routine Loop(SimulatedSdkPump* pump, std::weak_ptr<LifeToken> life, std::shared_ptr<bool> running,
             void (*step)(SimulatedSdkPump*)) {
  RunningFlag guard{std::move(running)};
  for (;;) {
    co_await NextFrame();
    auto alive = life.lock();
    if (!alive || !alive->alive) co_return;
    step(pump);
  }
}

}  // namespace

SimulatedSdkPump::SimulatedSdkPump(std::string name)
    : name_(std::move(name)), life_(std::make_shared<LifeToken>()) {}

SimulatedSdkPump::~SimulatedSdkPump() {
  life_->alive = false;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  cv_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SimulatedSdkPump::After(double seconds, std::function<void()> step) {
  steps_.push_back({Time::unscaledTime() + std::max(0.0, seconds), Time::frameCount(), nextOrder_++, std::move(step)});
  EnsureRunning();
}

void SimulatedSdkPump::Deliver(std::function<void()> callback) {
  deliveries_.push_back(std::move(callback));
  EnsureRunning();
}

void SimulatedSdkPump::SetTick(std::function<void()> tick) { tick_ = std::move(tick); }

void SimulatedSdkPump::Clear() {
  steps_.clear();
  deliveries_.clear();
}

void SimulatedSdkPump::EnsureRunning() {
  if (running_ && *running_) return;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  running_ = std::make_shared<bool>(true);
  engine->routines().Start(Loop(this, life_, running_, [](SimulatedSdkPump* p) { p->Pump(); }), nullptr);
}

void SimulatedSdkPump::Pump() {
  const double now = Time::unscaledTime();
  const auto frame = Time::frameCount();
  std::vector<Step> due;
  std::vector<Step> later;
  for (auto& s : steps_) {
    if (s.afterFrame < frame && s.due <= now + 1e-9) {
      due.push_back(std::move(s));
    } else {
      later.push_back(std::move(s));
    }
  }
  steps_ = std::move(later);
  std::stable_sort(due.begin(), due.end(), [](const Step& a, const Step& b) {
    return a.due < b.due || (a.due == b.due && a.order < b.order);
  });
  for (auto& s : due) s.fn();
  if (tick_) tick_();
  Flush();
}

void SimulatedSdkPump::Flush() {
  if (deliveries_.empty()) return;
  std::vector<std::function<void()>> batch;
  batch.swap(deliveries_);
#ifdef __EMSCRIPTEN__
  // A browser page has one thread: the batch is delivered here, where the main thread would
  // have waited for the worker anyway, so answers still land in the same frame.
  workerId_ = std::this_thread::get_id();
  CallEach(batch);
#else
  std::unique_lock lock(mutex_);
  if (!worker_.joinable()) {
    worker_ = std::thread([this] { WorkerLoop(); });
    workerId_ = worker_.get_id();
  }
  batch_ = std::move(batch);
  busy_ = true;
  cv_.notify_all();
  cv_.wait(lock, [this] { return !busy_; });
#endif
}

void SimulatedSdkPump::CallEach(std::vector<std::function<void()>>& batch) const {
  for (auto& fn : batch) {
    // A throwing listener must not take the SDK down with it.
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error("{} a listener failed: {}", name_, e.what());
    } catch (...) {
      Log::Error("{} a listener failed", name_);
    }
  }
}

void SimulatedSdkPump::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    cv_.wait(lock, [this] { return stop_ || busy_; });
    if (stop_) return;
    auto batch = std::move(batch_);
    batch_.clear();
    lock.unlock();
    CallEach(batch);
    // The callbacks' captures go before the main thread runs on.
    batch.clear();
    lock.lock();
    busy_ = false;
    cv_.notify_all();
  }
}

}  // namespace vx
