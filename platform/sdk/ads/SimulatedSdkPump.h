#pragma once
// The clockwork of the simulated advert and consent SDKs. Steps run on the main thread once a
// latency of unscaled time has passed (never in the asking frame); the listener callbacks they
// queue are then delivered on the pump's own worker thread, as a phone's SDK delivers them. The
// main thread waits while the worker delivers a frame's batch, so the answers land in a known
// frame on the manual clock and never race the game; a listener that hops to the main thread
// runs in the next frame. A listener must not wait for the main thread. In a browser, which gives
// the page one thread, the batch is delivered on the main thread at the same point instead.
#include "platform/core/Handle.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vx {

class SimulatedSdkPump {
 public:
  /// `name` prefixes the log lines of listener failures ("[DirectAds]").
  explicit SimulatedSdkPump(std::string name);
  ~SimulatedSdkPump();
  SimulatedSdkPump(const SimulatedSdkPump&) = delete;
  SimulatedSdkPump& operator=(const SimulatedSdkPump&) = delete;

  /// Runs `step` on the main thread once `seconds` of unscaled time have passed.
  void After(double seconds, std::function<void()> step);
  /// Queues a listener call; the worker delivers it at the end of this frame's steps (or of the
  /// next frame's, when queued outside them).
  void Deliver(std::function<void()> callback);
  /// Runs every frame on the main thread, after the due steps and before the delivery, once the
  /// pump has started (with the first step or delivery).
  void SetTick(std::function<void()> tick);
  /// Forgets every pending step and delivery.
  void Clear();

  std::size_t pendingSteps() const { return steps_.size(); }
  /// The thread listeners are called on (a default id until the first delivery).
  std::thread::id workerId() const { return workerId_; }

 private:
  struct Step {
    double due;
    std::int64_t afterFrame;
    std::uint64_t order;
    std::function<void()> fn;
  };

  void EnsureRunning();
  void Pump();
  void Flush();
  void WorkerLoop();
  /// Calls each of `batch` in order; a listener that throws is logged and the rest still run.
  void CallEach(std::vector<std::function<void()>>& batch) const;

  std::string name_;
  std::vector<Step> steps_;
  std::vector<std::function<void()>> deliveries_;
  std::function<void()> tick_;
  std::uint64_t nextOrder_ = 0;
  std::shared_ptr<LifeToken> life_;
  /// Cleared when the frame routine ends (also when its engine goes away).
  std::shared_ptr<bool> running_;

  std::thread worker_;
  std::thread::id workerId_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<std::function<void()>> batch_;
  bool busy_ = false;
  bool stop_ = false;
};

}  // namespace vx
