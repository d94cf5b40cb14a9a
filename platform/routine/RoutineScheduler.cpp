#include "platform/routine/RoutineScheduler.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace vx {

RoutineScheduler* RoutineScheduler::current = nullptr;

namespace {
// Times are doubles summed from frame deltas; a wait of exactly n frames must not slip a frame.
constexpr double kTimeEpsilon = 1e-7;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Routine routine, Component* owner) {
  auto h = routine.Release();
  if (!h) return 0;
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextId_++;
  entry->owner = Handle<Component>(owner);
  entry->hasOwner = owner != nullptr;
  entry->root = entry->current = h;
  h.promise().entry = entry.get();
  RoutineEntry& e = *entry;
  entries_.push_back(std::move(entry));
  Resume(e);
  RoutineId id = e.finished ? 0 : e.id;
  if (id == 0 && !stepping_ && resumeDepth_ == 0) Compact();
  return id;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
  e.wait = {};
  ++resumeDepth_;
  e.current.resume();
  --resumeDepth_;
  if (!e.finished && e.wait.kind == RoutineWait::Kind::None) {
    // Suspended on an awaitable of its own kind: poll it again next frame.
    e.wait.kind = RoutineWait::Kind::NextFrame;
    e.wait.frame = frame;
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_) {
    if (e->id == id) e->finished = true;
  }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  for (auto& e : entries_) {
    if (e->hasOwner && e->owner.Get() == owner) e->finished = true;
  }
  // The owner may be going away: its frames must not outlive it, unless one is running now.
  if (!stepping_ && resumeDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return id != 0 && std::any_of(entries_.begin(), entries_.end(),
                                [&](const auto& e) { return e->id == id && !e->finished; });
}

void RoutineScheduler::Step(double time, double unscaledTime, std::int64_t frameNumber) {
  now = time;
  unscaledNow = unscaledTime;
  frame = frameNumber;
  stepping_ = true;
  // Routines started during this loop are appended and not due before the next frame.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.finished) continue;
    if (e.hasOwner) {
      Component* owner = e.owner.Get();
      if (!owner || !owner->isActiveAndEnabled()) {
        e.finished = true;
        continue;
      }
    }
    const RoutineWait& w = e.wait;
    if (w.frame >= frame) continue;
    bool due = false;
    switch (w.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::NextFrame: due = true; break;
      case RoutineWait::Kind::Scaled: due = now + kTimeEpsilon >= w.until; break;
      case RoutineWait::Kind::Unscaled: due = unscaledNow + kTimeEpsilon >= w.until; break;
      case RoutineWait::Kind::Until: due = !w.predicate || w.predicate(); break;
    }
    if (due) Resume(*entries_[i]);
  }
  stepping_ = false;
  Compact();
}

void RoutineScheduler::Destroy(RoutineEntry& e) {
  if (e.root) e.root.destroy();
  e.root = e.current = {};
}

void RoutineScheduler::Compact() {
  // Destroying a frame runs destructors that may stop or start routines: collect first.
  std::vector<std::unique_ptr<RoutineEntry>> dead;
  auto it = std::stable_partition(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return !e->finished; });
  std::move(it, entries_.end(), std::back_inserter(dead));
  entries_.erase(it, entries_.end());
  for (auto& e : dead) Destroy(*e);
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) e->finished = true;
  Compact();
}

}  // namespace vx
