#pragma once
#include "platform/core/Handle.h"
#include "platform/routine/Routine.h"

#include <memory>
#include <vector>

namespace vx {

class Component;

/// One running routine: the outermost coroutine and the innermost one currently waiting.
struct RoutineEntry {
  RoutineId id = 0;
  Handle<Component> owner;
  bool hasOwner = false;
  Routine::Handle root;
  Routine::Handle current;
  RoutineWait wait;
  bool finished = false;
};

/// Steps every routine once per frame. Owned by the engine.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs `routine` up to its first wait; returns 0 when it finished at once.
  RoutineId Start(Routine routine, Component* owner);
  void Stop(RoutineId id);
  void StopAllOf(const Component* owner);
  bool IsRunning(RoutineId id) const;
  /// Resumes every routine whose wait is over. `time`/`unscaledTime` are the frame's clocks.
  void Step(double time, double unscaledTime, std::int64_t frame);
  std::size_t Count() const;
  void Clear();

  // The clocks the current frame's waits measure from; set by the engine each frame.
  double now = 0;
  double unscaledNow = 0;
  std::int64_t frame = 0;

  static RoutineScheduler* current;

 private:
  void Resume(RoutineEntry& e);
  void Destroy(RoutineEntry& e);
  void Compact();

  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  RoutineId nextId_ = 1;
  bool stepping_ = false;
  int resumeDepth_ = 0;
};

}  // namespace vx
